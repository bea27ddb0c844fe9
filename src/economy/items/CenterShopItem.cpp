/*
 * Shows one shop item and sells it in two steps. Buy opens a question and keeps its dialog in
 * model_; the yes button leads to BuyNow, which charges the player record, saves and closes that
 * dialog.
 */
#include "economy/items/CenterShopItem.h"

#include "common/SaveService.h"
#include "economy/ShopContext.h"
#include "economy/counters/SurfaceRules.h"
#include "economy/items/CenterShopItemAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CenterShopItem::Start() {
  if (!data) return;
  if (dr::ui::Text* t = titleText.Get()) t->SetText(data->title);
  if (dr::ui::Text* t = infoText.Get()) t->SetText(data->info);
  if (dr::ui::Text* t = goodCoinText.Get()) t->SetText("金币：" + std::to_string(data->goldCoin));
  if (dr::ui::Image* i = icon.Get()) i->sprite = data->Sprite();
}

void CenterShopItem::Buy() {
  if (!data) return;
  // The shop rebuilds its rows when shown, so the row may be gone when the answer comes; the Ref
  // then yields null.
  dr::Ref<CenterShopItem> self(this);
  model_ = ShopContext::Ask(SurfaceRules::BuyQuestion(*data), "取消", "购买", [self] {
    if (CenterShopItem* row = self.Get()) row->BuyNow();
  });
}

void CenterShopItem::BuyNow() {
  PlayerData* record = ShopContext::Data();
  if (!data || !record) return;
  // A refused purchase returns before the save and the close.
  if (!SurfaceRules::Buy(*record, *data)) {
    ShopContext::Tip(SurfaceRules::kNoGold);
    return;
  }
  SaveService::Save(SaveReason::Purchase);
  ShopContext::Tip(SurfaceRules::kBought);
  ShopContext::Close(model_);
}
