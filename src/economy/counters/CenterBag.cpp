/*
 * Connects the service counter's two services and two labels to the shop rules. Update prices both
 * services from the current record, while AddLife and AddOli apply them through SurfaceRules and
 * then save. Labels and services both rely on SurfaceRules::Charge, so the price shown matches the
 * price taken while the record stays the same.
 */
#include "economy/counters/CenterBag.h"

#include <cstdint>
#include <string>

#include "common/SaveService.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/counters/SurfaceRules.h"
#include "engine/ui/Text.h"
#include "hud/HudText.h"

namespace {

/// "维修费用：126能量"; a rig above full is paid back for the excess, so
/// that reads "维修退还：240能量" rather than a cost below zero.
std::string Cost(const char* service, int charge) {
  // Widened before the sign is flipped: a charge clamped to the lowest int has no positive int
  // counterpart.
  const int64_t amount = charge;
  if (amount < 0) return std::string(service) + "退还：" + std::to_string(-amount) + "能量";
  return std::string(service) + "费用：" + std::to_string(amount) + "能量";
}

}  // namespace

void CenterBag::AddLife() {
  if (PlayerData* data = ShopContext::Data()) {
    SurfaceRules::Repair(*data, lifeOne);
    SaveService::Save(SaveReason::Repair);
  }
}

void CenterBag::AddOli() {
  if (PlayerData* data = ShopContext::Data()) {
    SurfaceRules::Refuel(*data, oliOne);
    SaveService::Save(SaveReason::Refuel);
  }
}

void CenterBag::Update() {
  const PlayerData* data = ShopContext::Data();
  if (!data) return;
  // With 240 life against a full 120, -120 is missing; at 2 each the charge is -240 and the label
  // reads 退还 240.
  if (dr::ui::Text* t = lifeText.Get())
    t->SetText("耐久：" + HudText::Life(*data) + "  " +
               Cost("维修", SurfaceRules::Charge(data->GetLifeMax() - data->life, lifeOne)));
  if (dr::ui::Text* t = oliText.Get())
    t->SetText("燃料：" + HudText::Fuel(*data) + "  " +
               Cost("加油", SurfaceRules::Charge(data->GetOliMax() - data->oli, oliOne)));
}
