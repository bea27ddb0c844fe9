/*
 * Builds a list of component rows, tracks the one that is selected and feeds the detail panel.
 * UpdateList clears and rebuilds from GetListData; a row's click arrives at SetChecked, which
 * moves the mark and sends GetWeaponPanelData to the panel. CompShopList overrides both data
 * methods, so the same flow serves equipped components and shop lists.
 */
#include "economy/components/EquipPanel.h"

#include "common/SceneContext.h"
#include "data/CarCompAssets.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/CompRules.h"
#include "economy/components/EquipItem.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponItem.h"
#include "economy/components/WeaponList.h"
#include "economy/components/WeaponPanel.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void EquipPanel::UpdateList() {
  DR_FAIL_IF_NULL(group);
  Clear();
  InitList();
}

void EquipPanel::Clear() {
  if (dr::GameObject* container = group.Get()) ShopContext::RemoveChildren(container->transform());
  // The selected row goes away with the others, so the selection must not refer to it any longer.
  checkedEquip.Reset();
}

// The container is used unchecked: the group must be live here, which UpdateList tests before it
// calls.
void EquipPanel::InitList() {
  dr::GameObject* container = group.Get();
  for (const CarCompAssets* r : GetListData()) {
    if (!r) continue;  // an equipped id the catalogue lacks: no row
    dr::GameObject* go = dr::Instantiate(itemTemplate, container->transform());
    if (!go) return;
    go->name = "Comp_" + r->carName;
    if (auto* row = go->GetComponent<EquipItem>()) {
      row->compAssets = r;
      row->Init();
    }
  }
}

std::vector<const CarCompAssets*> EquipPanel::GetListData() {
  const PlayerData* data = ShopContext::Data();
  return data ? data->PlayerCarComp : std::vector<const CarCompAssets*>{};
}

void EquipPanel::SetChecked(EquipItem* item) {
  if (!item) {
    if (WeaponPanel* d = detail.Get()) d->Init();
    checkedEquip.Reset();
    return;
  }
  // A second click on the same row skips the marks but still refills the detail below, which
  // CompShopPanel::Refresh relies on after a purchase.
  if (checkedEquip.Get() != item) {
    if (EquipItem* old = checkedEquip.Get()) old->SetChecked(false);
    checkedEquip = item;
    item->SetChecked(true);
  }
  // Components and cargo share one selection: picking a row here drops the one in the weapon list.
  if (WeapanManager* screen = SceneContext::Of(*this).equipment.Get())
    if (WeaponList* cargo = screen->WeaponList.Get(); cargo && cargo->checkedWeapon)
      cargo->ClearSelection();
  if (WeaponPanel* d = detail.Get()) d->SetPanelShow(GetWeaponPanelData());
}

WeaponPanelData EquipPanel::GetWeaponPanelData() {
  WeaponPanelData out;
  EquipItem* row = checkedEquip.Get();
  if (!row || !row->compAssets) return out;
  const CarCompAssets& r = *row->compAssets;
  if (dr::ui::Text* t = row->titleText.Get()) out.title = t->text();
  out.info = r.title;
  out.icon = r.iconSprite();
  WeaponPanel* d = detail.Get();
  // Lines are made by the detail panel, so without one only the title, info and icon are filled
  // in.
  if (!d) return out;
  for (const std::string& line : GetCarCompInfoStr(r)) out.grids.emplace_back(d->MakeLine(line));
  // Below the stats: what the next step costs and gives, and whether it is worn.
  if (const PlayerData* data = ShopContext::Data()) {
    for (const std::string& line : CompRules::NextLines(*data, r))
      out.grids.emplace_back(d->MakeLine(line));
    if (CompRules::Equipped(*data, r)) out.grids.emplace_back(d->MakeLine(CompRules::kEquipped));
  }
  return out;
}

std::vector<std::string> EquipPanel::GetCarCompInfoStr(const CarCompAssets& carCompAssets) {
  const PlayerData* data = ShopContext::Data();
  return CompRules::StatLines(carCompAssets,
                              data ? CompRules::DisplayFactor(*data, carCompAssets) : 1);
}

EquipItem* EquipPanel::Row(const std::string& carName) const {
  const dr::GameObject* container = group.Get();
  if (!container) return nullptr;
  // Rows removed by a rebuild stay under the container, hidden, until the end of the frame;
  // passing false leaves them out, so a replaced row of the same name is not returned.
  for (EquipItem* row : container->GetComponentsInChildren<EquipItem>(false))
    if (row->compAssets && row->compAssets->carName == carName) return row;
  return nullptr;
}
