#pragma once
/// One component card: the component's picture and title, its base stats
/// ("移动+2 油耗-0.5 矿仓+5") and its unlock, upgrade and use buttons. One
/// frame after SetAssets (so the page has set `showHas`) the buttons follow
/// the player record: owned cards show "use" (not clickable on the equipped
/// component), "upgrade" and the title "T(Level:L)" ("MAX" from level 5);
/// other cards show "unlock" and the title "T(能源:price)", and on a page of
/// owned components hide themselves. A successful unlock, a confirmed upgrade
/// and an equip rebuild every shown page beside this card's (UpdateAll).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace dr
struct CarCompAssets;
class UIModel;

class TabCompItem : public dr::Behaviour {
 public:
  const CarCompAssets* carCompAssets = nullptr;
  bool has = false;  ///< not used
  bool showHas = false;
  int level = 1;
  dr::Ref<dr::ui::Text> title;
  dr::Ref<dr::ui::Text> info;
  dr::Ref<dr::ui::Image> icon;
  dr::Ref<dr::ui::Button> useBtn;
  dr::Ref<dr::ui::Button> upBtn;
  dr::Ref<dr::ui::Button> unLockBtn;

  void SetAssets();
  void UnLock();
  void Up();
  /// The confirmed upgrade (the dialog's yes button).
  void SUp();
  void Use();
  void UpdateAll();

  void Update() override;

 private:
  void SetButtons();
  dr::Ref<UIModel> model_;
  uint64_t setupFrame_ = 0;  ///< the frame SetAssets ran in; 0 once the buttons are set
};
