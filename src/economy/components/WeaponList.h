#pragma once
/// The equipment screen's cargo list: one row (WeaponItem) per hold entry
/// whose ore the catalogue knows, in hold order. Selecting a row marks it,
/// clears the equipped list's selection and shows the ore in the detail
/// panel: "T(N)", the stack's value "V能", the ore's description, its icon
/// and the throw-away button. A row that is gone counts as no selection.
/// `emptyTip`, when set, shows while the list has no rows (an empty hold, or
/// the last stack thrown away), so an empty list does not look unfinished.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
}
class WeaponItem;
class WeaponPanel;

class WeaponList : public dr::Behaviour {
 public:
  std::vector<dr::Ref<WeaponItem>> items;
  dr::Template itemTemplate;  ///< one row (a WeaponItem)
  dr::Ref<WeaponItem> checkedWeapon;
  dr::Ref<dr::GameObject> group;
  dr::Ref<WeaponPanel> detail;
  dr::Ref<dr::GameObject> emptyTip;

  void Init();
  void LateUpdate() override;
  /// No rows and no selection.
  void Clear();
  /// Builds the rows from the hold.
  void InitNow();
  void AddItem(WeaponItem* item);
  WeaponItem* GetItem(int index);
  /// Selects `item`; nullptr (or a row that is gone) clears the detail panel.
  void SetChecked(WeaponItem* item);
  /// Clears the mark of the selected row and the selection.
  void ClearSelection();
  void UpdateItem() {}
  void DeleteItem() {}
  void Lost() {}
};
