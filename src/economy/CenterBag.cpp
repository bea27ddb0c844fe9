/*
 * Repairs and refuels through SurfaceRules and rewrites both status lines on each Update, passing
 * the same lifeOne and oliOne to the quoted fee as to the action.
 */
#include "economy/CenterBag.h"

#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/SurfaceRules.h"
#include "engine/ui/Text.h"
#include "hud/HudText.h"

void CenterBag::AddLife() {
  if (PlayerData* data = ShopContext::Data()) SurfaceRules::Repair(*data, lifeOne);
}

void CenterBag::AddOli() {
  if (PlayerData* data = ShopContext::Data()) SurfaceRules::Refuel(*data, oliOne);
}

void CenterBag::Update() {
  const PlayerData* data = ShopContext::Data();
  if (!data) return;
  // The fee covers what is missing: with a maximum of 340 and life 240, Charge gets 100.
  if (dr::ui::Text* t = lifeText.Get())
    t->SetText("耐久：" + HudText::Life(*data) + "  维修费用：" +
               std::to_string(SurfaceRules::Charge(data->GetLifeMax() - data->life, lifeOne)) +
               "能量");
  if (dr::ui::Text* t = oliText.Get())
    t->SetText("燃料：" + HudText::Fuel(*data) + "  加油费用：" +
               std::to_string(SurfaceRules::Charge(data->GetOliMax() - data->oli, oliOne)) +
               "能量");
}
