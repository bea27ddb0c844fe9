/*
 * Builds the rows of the cargo bag and keeps the count that a sale is settled against. Open, run
 * on each enable and after a sale, resets the count and texts, then UpdateShow rebuilds the rows
 * and counts the hold again. SellAll hands that stored count to SurfaceRules::Sell instead of
 * counting anew.
 */
#include "economy/counters/OliBag.h"

#include <string>

#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/counters/BagItem.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/GoodsItemAssets.h"

// The latest bag to wake replaces the one registered before it.
void OliBag::Awake() { SceneContext::Of(*this).cargo = this; }

void OliBag::OnDestroy() {}

void OliBag::Open() {
  // Cleared first because UpdateShow can return before it counts; a count from an earlier opening
  // must not remain to be sold.
  counted_ = {};
  if (dr::ui::Text* t = coinText.Get()) t->SetText("");
  if (dr::ui::Text* t = infoText.Get()) t->SetText("");
  if (dr::ui::Text* t = titleText.Get()) t->SetText("");
  UpdateShow();
  if (Shop) SetCountMoney();
}

void OliBag::UpdateShow() {
  dr::GameObject* container = grid.Get();
  DR_FAIL_IF_NULL(container);
  ShopContext::RemoveChildren(container->transform());
  PlayerData* data = ShopContext::Data();
  if (!data) return;
  const auto& ores = ShopContext::Ores();
  for (const PlayerOreData& e : data->ores) {
    const GoodsItemAssets* g = SurfaceRules::Ore(ores, e.id);
    if (!g) continue;  // an id the catalogue lacks: kept in the record, not shown
    dr::GameObject* row = dr::Instantiate(OreTemplate, container->transform());
    if (!row) return;
    row->name = "Ore_" + std::to_string(e.id);
    if (auto* item = row->GetComponent<BagItem>()) {
      // A pointer into the catalogue, not a copy, so the catalogue entry has to outlive the row.
      item->itemAssets = g;
      if (dr::ui::Image* i = item->icon.Get()) i->sprite = g->oreSprite();
      if (dr::ui::Text* n = item->numText.Get()) n->SetText(std::to_string(e.num));
    }
  }
  // Taken from the record, not from the rows: an entry with zero pieces gets a row but adds
  // nothing.
  counted_ = SurfaceRules::CountHold(*data, ores);
}

void OliBag::SetCountMoney() {
  if (dr::ui::Text* t = coinText.Get()) t->SetText("总能量值：" + std::to_string(counted_.money));
}

void OliBag::SetShowInfo(const GoodsItemAssets& goodsItem) {
  if (dr::ui::Text* t = titleText.Get()) t->SetText(goodsItem.title);
  if (dr::ui::Text* t = infoText.Get()) t->SetText(goodsItem.info);
  if (dr::ui::Text* t = coinText.Get()) t->SetText("能量值：" + std::to_string(goodsItem.coin));
}

void OliBag::SellAll() {
  PlayerData* data = ShopContext::Data();
  if (!data) return;
  SurfaceRules::Sell(*data, counted_, ShopContext::Ores());
  SaveService::Save(SaveReason::Sale);
  Open();
}
