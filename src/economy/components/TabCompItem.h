#pragma once
/// One component card: the component's picture and title, its base stats
/// ("移动+2 油耗-0.5 矿仓+5") and its unlock, upgrade and use buttons. One
/// frame after SetAssets (so the page has set `showHas`) the buttons follow
/// the player record: owned cards show "use" (not clickable on the equipped
/// component), "upgrade" and the title "T(Level:L)" ("MAX" from level 5);
/// other cards show "unlock" and the title "T(能源:price)", and on a page of
/// owned components hide themselves. The `next` line says what the next step
/// costs and gives (CompRules::NextLines: the unlock price, the next level's
/// price and effect, or that the component is at its highest level), and
/// the equipped component's card shows the mark `equipped` ("已装备"), which
/// its use button also reads. A successful unlock, a confirmed upgrade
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
  static constexpr const char* kUseCaption = "装备";

  const CarCompAssets* carCompAssets = nullptr;
  bool has = false;  ///< not used
  bool showHas = false;
  int level = 1;
  dr::Ref<dr::ui::Text> title;
  dr::Ref<dr::ui::Text> info;
  dr::Ref<dr::ui::Text> next;      ///< the next step's price and effect
  dr::Ref<dr::ui::Text> equipped;  ///< the mark shown on the equipped component's card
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
