/*
 * Supplies what differs between a shop list and the base EquipPanel: which catalogue records
 * become rows, and which price and actions the selected row's detail offers.
 */
#include "economy/components/CompShopList.h"

#include "common/SceneContext.h"
#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/CompRules.h"
#include "economy/components/EquipItem.h"
#include "economy/components/WeaponPanel.h"

std::vector<const CarCompAssets*> CompShopList::GetListData() {
  std::vector<const CarCompAssets*> out;
  const PlayerData* data = ShopContext::Data();
  const AllCarComp* catalogue = SceneContext::Of(*this).components.Get();
  if (!catalogue) return out;
  for (const CarCompAssets& r : catalogue->carCompAssets) {
    // The my flag counts only together with all; a slot list shows its records whether owned or
    // not. Without a player record an owned-only list stays empty.
    if (!all && r.type != type) continue;
    if (all && my && !(data && CompRules::Owned(*data, r))) continue;
    out.push_back(&r);
  }
  return out;
}

WeaponPanelData CompShopList::GetWeaponPanelData() {
  WeaponPanelData out = EquipPanel::GetWeaponPanelData();
  EquipItem* row = checkedEquip.Get();
  const PlayerData* data = ShopContext::Data();
  if (!row || !row->compAssets || !data) return out;
  const CarCompAssets& r = *row->compAssets;
  if (CompRules::Owned(*data, r)) {
    if (!CompRules::Equipped(*data, r)) out.buttonIds.push_back(WeaponPanel::kUse);
    // Same limit as CompRules::kMaxLevel (5), so the two must change together. An equipped level 5
    // component gets no action here.
    if (CompRules::OwnedLevel(*data, r) <= 4) out.buttonIds.push_back(WeaponPanel::kUp);
  } else {
    out.tileInfo = std::to_string(r.coin) + "能";
    out.buttonIds.push_back(WeaponPanel::kUnLock);
  }
  return out;
}
