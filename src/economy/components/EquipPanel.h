#pragma once
/// A list of component rows (EquipItem), rebuilt by UpdateList() from
/// GetListData(): for the equipped list, the five equipped records (head,
/// flight unit, tail, body, foot). Selecting a row marks it, clears the
/// screen's cargo selection and shows GetWeaponPanelData() in `detail`: the
/// row's title, the record's title as description, its icon and one line per
/// stat multiplied by the display factor (level / 4 + 1).
#include <string>
#include <vector>

#include "economy/components/WeaponPanelData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
}
struct CarCompAssets;
class EquipItem;
class WeaponPanel;

class EquipPanel : public dr::Behaviour {
 public:
  dr::Template itemTemplate;  ///< one row (an EquipItem)
  dr::Ref<EquipItem> checkedEquip;
  dr::Ref<dr::GameObject> group;
  dr::Ref<WeaponPanel> detail;  ///< the detail panel this list shows its selection in

  void Init() { UpdateList(); }
  void UpdateList();
  /// No rows and no selection.
  void Clear();
  void InitList();
  virtual std::vector<const CarCompAssets*> GetListData();
  /// Selects `item` (nullptr clears the selection and the detail panel).
  void SetChecked(EquipItem* item);
  virtual WeaponPanelData GetWeaponPanelData();
  static std::vector<std::string> GetCarCompInfoStr(const CarCompAssets& carCompAssets);
  /// The row of `carName`, or nullptr.
  EquipItem* Row(const std::string& carName) const;
};
