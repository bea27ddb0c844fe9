/*
 * Lists the player's special items as rows and keeps the function button in step with the selected
 * row. Showing the panel starts a routine that calls UpdateShow a frame later; a used item calls
 * it directly. Rows report their opening and closing to SetActiveItem, which leaves the button to
 * a delayed routine, while OnDisable switches it immediately.
 */
#include "economy/items/SpBag.h"

#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/items/AllSp.h"
#include "economy/items/FunBtn.h"
#include "economy/items/SpItem.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "vehicle/PlayerController.h"

void SpBag::OnEnable() { StartCoroutine(ShowNextFrame()); }

void SpBag::OnDisable() {
  // A closed bag has nothing selected: the drill comes back at once.
  StopCoroutine(changeRoutine);
  // An empty handle lets SetActiveItem start a new routine after the bag is shown again.
  changeRoutine = {};
  if (SpItem* item = activeItem.Get())
    if (dr::GameObject* g = item->funcGroup.Get()) g->SetActive(false);
  activeItem = nullptr;
  SwitchFunBtn();
}

dr::Routine SpBag::ShowNextFrame() {
  co_await dr::NextFrame();
  UpdateShow();
}

void SpBag::UpdateShow() {
  if (activeItem) SetActiveItem(nullptr);  // its row is about to go
  dr::GameObject* container = group.Get();
  DR_FAIL_IF_NULL(container);
  // A copy of the list, because destroying a row changes the container's children during the loop.
  const std::vector<dr::Transform*> rows = container->transform()->children();
  // Destroyed immediately, so the old rows are not counted when the empty tip is decided below.
  for (dr::Transform* row : rows) dr::Object::DestroyImmediate(row->gameObject());
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  if (pc && pc->gameObject()) AddRows(pc->data.sps, *container);
  if (dr::GameObject* tip = emptyTip.Get())
    tip->SetActive(container->transform()->children().empty());
}

void SpBag::AddRows(const std::vector<PlayerSpData>& sps, dr::GameObject& container) {
  // Without a catalogue in the scene every entry with a positive count is logged and skipped.
  const AllSp* items = SceneContext::Of(*this).items.Get();
  for (const PlayerSpData& e : sps) {
    if (e.num <= 0) continue;
    const CenterShopItemAssets* assets = items ? items->GetById(e.id) : nullptr;
    if (!assets) {
      DR_LOG_WARN("special item {} is not in the catalogue; kept in the record, not shown", e.id);
      continue;
    }
    dr::GameObject* row = dr::Instantiate(spItem, container.transform(), false);
    SpItem* item = row ? row->GetComponent<SpItem>() : nullptr;
    if (!item) continue;
    row->name = "Sp_" + std::to_string(e.id);
    item->itemAssets = assets;
    item->ShowItem();  // shown at once, not a frame later
  }
}

void SpBag::SetActiveItem(SpItem* item) {
  SpItem* previous = activeItem.Get();
  // Only one action group stays open: selecting a second row closes the first. Selecting the same
  // row again leaves its group alone.
  if (previous && previous != item)
    if (dr::GameObject* g = previous->funcGroup.Get()) g->SetActive(false);
  activeItem = item;
  // A pending routine is reused, since it reads activeItem only when it resumes. An inactive bag
  // starts none.
  if (!changeRoutine.IsRunning() && isActiveAndEnabled())
    changeRoutine = StartCoroutine(ChangeNextFrame());
}

dr::Routine SpBag::ChangeNextFrame() {
  co_await dr::NextFrame();
  // Cleared before the switch, so a later selection change can start its own routine.
  changeRoutine = {};
  SwitchFunBtn();
}

void SpBag::SwitchFunBtn() {
  // A button set on the bag takes precedence over the scene's.
  FunBtn* button = funBtn.Get() ? funBtn.Get() : SceneContext::Of(*this).functionButton.Get();
  if (button) button->SetButton(activeItem ? FunBtn::ShowButton::fang : FunBtn::ShowButton::wa);
}
