#pragma once
/// The equipment screen. Storage mode (ShowPanel, from the HUD): the cargo
/// list, the equipped list and the detail panel, with ore thrown away through
/// the WeaponLost dialog. Shop mode (ShowShopPanel, from the workshop): the
/// component lists of CompShopPanel instead of the cargo, with equip, unlock
/// and upgrade. Each opening rebuilds everything and shows the stats summary
/// "基本属性" in the detail panel.
///
/// Shop mode is also the workshop's list-and-detail shop: one component list,
/// the equipped list, the detail panel and the throw-away dialog, so the game
/// has no second, smaller controller for that screen.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
struct Sprite;
namespace ui {
class InputField;
}
}  // namespace dr
class CompShopPanel;
class EquipPanel;
class WeaponList;
class WeaponLost;
class WeaponPanel;

class WeapanManager : public dr::Behaviour {
 public:
  dr::Ref<::WeaponPanel> WeaponPanel;
  dr::Ref<::CompShopPanel> CompShopPanel;
  dr::Ref<::WeaponList> WeaponList;
  dr::Ref<::WeaponLost> WeaponLost;
  dr::Ref<::EquipPanel> EquipPanel;
  dr::Ref<dr::ui::InputField> LostInputField;
  const dr::Sprite* DefaultPlayInfoSprite = nullptr;

  int mode() const { return showPanel_; }

  void ShowPanel();
  void ShowShopPanel();
  void Init();
  void DefaultPlayInfo();
  void LostShow();
  void UseWeapon();
  void UnLockWeapon();
  void UpWeapon();
  /// The amount field's check: empty or 0 becomes "1", more than the
  /// selected entry holds becomes that count.
  void LostNumberCheck(const std::string& str);

  /// The whole number in `text`: 0 when empty, saturating at the int range
  /// for a huge one (the field takes digits only).
  static int ParseAmount(const std::string& text);
  /// Shows the stats summary of the vehicle's record in `panel`.
  static void ShowStats(::WeaponPanel& panel, const dr::Sprite* picture);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int showPanel_ = 0;
};
