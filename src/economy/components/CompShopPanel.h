#pragma once
/// The equipment screen's shop mode: component lists (CompShopList) with
/// equip, unlock and upgrade for the row selected in the first shown list
/// that has a selection. Without a selection the actions do nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CompShopList;
class EquipItem;
class UIModel;

class CompShopPanel : public dr::Behaviour {
 public:
  std::vector<dr::Ref<CompShopList>> lists;

  /// Rebuilds every list.
  void Init();
  /// Empties every list (no rows, no selection).
  void Clear();
  EquipItem* GetCheckedEquip();
  void UseEquip();
  void UnLockEquip();
  void UpEquip();
  /// The confirmed upgrade (the dialog's yes button).
  void SUpEquip();

 private:
  /// The list that holds the selected row.
  CompShopList* CheckedList();
  /// Refreshes the selected row and its detail, and with `equipped` the
  /// screen's list of equipped components.
  void Refresh(EquipItem& row, bool equipped);
  dr::Ref<UIModel> model_;
};
