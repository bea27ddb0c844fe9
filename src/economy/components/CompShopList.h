#pragma once
/// A component list of the equipment screen's shop mode: with `all` the
/// whole catalogue (with `my` only the owned records), else the records of
/// slot `type`, in catalogue order. Its detail adds the actions: equip for an
/// owned component not equipped, upgrade for an owned one below level 5,
/// unlock (with the price, "N能") for one not owned.
#include "data/CarCompAssets.h"
#include "economy/components/EquipPanel.h"

class CompShopList : public EquipPanel {
 public:
  bool all = false;
  bool my = false;
  CarCompAssets::Days type = CarCompAssets::Days::Fly;

  std::vector<const CarCompAssets*> GetListData() override;
  WeaponPanelData GetWeaponPanelData() override;
};
