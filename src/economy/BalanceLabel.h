#pragma once
/// A screen's own line for what the player has to spend there ("金币：40" in
/// the item shop, "能量：3000" in the workshop): the window covers the HUD's
/// panel, so without it a purchase would be made blind. Written every frame
/// from the record, so it follows every purchase, unlock and upgrade.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Text;
}
class PlayerData;

class BalanceLabel : public dr::Behaviour {
 public:
  enum class Currency { Gold, Energy };

  Currency currency = Currency::Gold;
  dr::Ref<dr::ui::Text> text;

  /// "金币：N" or "能量：N" for the record.
  static std::string Text(Currency currency, const PlayerData& record);

  void OnEnable() override;
  void Update() override;

 private:
  void Write();
};
