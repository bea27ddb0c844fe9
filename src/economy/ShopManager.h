#pragma once
/// A smaller equipment screen over one shop list, an equipped list, its own
/// detail panel and the throw-away dialog. Its lists reach the screen
/// (WeapanManager::Instance) to clear the other selection, so it works only
/// beside one.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
struct Sprite;
namespace ui {
class InputField;
}
}  // namespace dr
class CompShopList;
class EquipPanel;
class WeaponLost;
class WeaponPanel;

class ShopManager : public dr::Behaviour {
 public:
  static ShopManager* Instance;

  dr::Ref<::WeaponPanel> WeaponPanel;
  dr::Ref<::CompShopList> CompShopList;
  dr::Ref<::WeaponLost> WeaponLost;
  dr::Ref<::EquipPanel> EquipPanel;
  dr::Ref<dr::ui::InputField> LostInputField;
  const dr::Sprite* DefaultPlayInfoSprite = nullptr;

  void ShowPanel();
  void Init();
  void LostShow();
  void DefaultPlayInfo();

  void Awake() override { Instance = this; }
  void OnDestroy() override;
};
