/*
 * Keeps one text line showing the gold or energy balance, rereading the record through ShopContext
 * when enabled and on each update.
 */
#include "economy/BalanceLabel.h"

#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "engine/ui/Text.h"

std::string BalanceLabel::Text(Currency currency, const PlayerData& record) {
  return currency == Currency::Gold ? "金币：" + std::to_string(record.goldCoin)
                                    : "能量：" + std::to_string(record.coin);
}

void BalanceLabel::OnEnable() { Write(); }

void BalanceLabel::Update() { Write(); }

void BalanceLabel::Write() {
  dr::ui::Text* label = text.Get();
  const PlayerData* record = ShopContext::Data();
  if (!label || !record) return;
  const std::string shown = Text(currency, *record);
  // An unchanged balance leaves the label alone, so SetText runs only when the string differs.
  if (label->text() != shown) label->SetText(shown);
}
