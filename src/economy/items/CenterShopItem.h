#pragma once
/// One row of the special-item shop: the item's title, what it does (its
/// catalogue `info`), "金币：" and its price, and its icon, shown at the
/// row's first activation. Buy() asks "请确认是否以
/// [P金币]购买[T]" (取消 / 购买); the yes button runs BuyNow(), which buys one
/// unit and closes the dialog with "购买成功", or says "金币不足" and leaves
/// the dialog open until the player cancels.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Image;
class Text;
}  // namespace dr::ui
struct CenterShopItemAssets;
class UIModel;

class CenterShopItem : public dr::Behaviour {
 public:
  const CenterShopItemAssets* data = nullptr;
  dr::Ref<dr::ui::Text> titleText;
  dr::Ref<dr::ui::Text> goodCoinText;
  dr::Ref<dr::ui::Text> infoText;
  dr::Ref<dr::ui::Image> icon;

  void Start() override;
  void Buy();
  void BuyNow();

 private:
  dr::Ref<UIModel> model_;
};
