#include "economy/items/SpItem.h"

#include <algorithm>

#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/items/AllSp.h"
#include "economy/items/SpBag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hud/UIManager.h"
#include "vehicle/PlayerController.h"

namespace {
PlayerController* Vehicle() {
  PlayerController* pc = SceneContext::Active().vehicle.Get();
  return pc && pc->gameObject() ? pc : nullptr;
}
}  // namespace

PlayerSpData* SpItem::Entry() const {
  PlayerController* pc = Vehicle();
  if (!pc || !itemAssets) return nullptr;
  auto& sps = pc->data.sps;
  const int id = itemAssets->id;
  auto it =
      std::find_if(sps.begin(), sps.end(), [id](const PlayerSpData& e) { return e.id == id; });
  return it == sps.end() ? nullptr : &*it;
}

void SpItem::Start() {
  if (!shown_) ShowItem();
}

void SpItem::ShowItem() {
  shown_ = true;
  if (itemAssets) {
    if (dr::ui::Image* image = icon.Get()) image->sprite = itemAssets->Sprite();
    if (dr::ui::Text* label = title.Get()) label->SetText(itemAssets->title);
  }
  const PlayerSpData* e = Entry();
  if (dr::ui::Text* label = num.Get()) label->SetText(e ? "x" + std::to_string(e->num) : "");
  if (dr::GameObject* g = funcGroup.Get()) g->SetActive(false);
}

void SpItem::Toggle() {
  dr::GameObject* g = funcGroup.Get();
  if (!g) return;
  g->SetActive(!g->activeSelf());
  SpBag* bag = gameObject()->GetComponentInParent<SpBag>();
  if (!bag) return;
  if (g->activeSelf())
    bag->SetActiveItem(this);
  else if (bag->activeItem.Get() == this)
    bag->SetActiveItem(nullptr);
}

bool SpItem::Refill(double& value, double full, const char* fullTip) {
  if (value >= full) {
    UIManager::Active().Tips(TipsInfo{fullTip});
    return false;
  }
  value = full;
  return true;
}

bool SpItem::Apply(int id) {
  GameManager* gm = SceneContext::Of(*this).game.Get();
  PlayerController* pc = Vehicle();
  if (!gm || !pc) return false;
  switch (id) {
    case 1:
      if (gm->SetBackDoor()) return true;
      UIManager::Active().Tips(TipsInfo{kNoDoorTip});
      return false;
    // A bomb that could not be made is not paid for.
    case 2:
      return gm->SetBoom1() != nullptr;
    case 3:
      return gm->SetBoom2() != nullptr;
    // A refill with nothing to fill is refused and kept (it would be 15 gold
    // gone for nothing); nor does it ever lower a record that holds more than
    // the full amount (a new game starts with 240 life against 120).
    case 4:
      return Refill(pc->data.life, pc->data.GetLifeMax(), kLifeFullTip);
    case 5:
      return Refill(pc->data.oli, pc->data.GetOliMax(), kFuelFullTip);
    case 6:
      gm->DoorBack();
      return true;
    default:
      return false;
  }
}

bool SpItem::Use() {
  PlayerSpData* e = Entry();
  if (!e || e->num <= 0) return false;
  const int id = e->id;
  if (!Apply(id)) return false;
  // Looked up again: an effect may have changed the record's lists.
  e = Entry();
  if (e && --e->num == 0) {
    auto& sps = Vehicle()->data.sps;
    sps.erase(sps.begin() + (e - sps.data()));
  }
  SaveService::Save(SaveReason::ItemUsed);
  if (SpBag* bag = gameObject()->GetComponentInParent<SpBag>()) bag->UpdateShow();
  return true;
}
