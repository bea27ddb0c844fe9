/*
 * Builds the cargo rows from the hold and keeps at most one of them selected. Init empties the
 * list and InitNow fills it; a click on a row comes back through SetChecked, which moves the mark
 * and fills the detail panel. Rows remove themselves, so `items` can hold references to rows that
 * are gone, and readers must check for that.
 */
#include "economy/components/WeaponList.h"

#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/EquipItem.h"
#include "economy/components/EquipPanel.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponItem.h"
#include "economy/components/WeaponPanel.h"
#include "economy/counters/SurfaceRules.h"
#include "engine/core/GameObject.h"
#include "world/GoodsItemAssets.h"

void WeaponList::Init() {
  Clear();
  InitNow();
}

void WeaponList::LateUpdate() {
  dr::GameObject* tip = emptyTip.Get();
  if (!tip) return;
  bool rows = false;
  for (const dr::Ref<WeaponItem>& row : items)
    if (const WeaponItem* r = row.Get(); r && !r->IsDestroyed()) rows = true;
  // Equal values mean the tip is wrong: shown beside rows, or hidden without any. SetActive is
  // then called only on a change.
  if (tip->activeSelf() == rows) tip->SetActive(!rows);
}

void WeaponList::Clear() {
  checkedWeapon.Reset();
  items.clear();
  if (dr::GameObject* container = group.Get()) ShopContext::RemoveChildren(container->transform());
}

// Only adds rows, so without Clear before it each ore would be listed twice.
void WeaponList::InitNow() {
  const PlayerData* data = ShopContext::Data();
  dr::GameObject* container = group.Get();
  if (!data || !container) return;
  const auto& ores = ShopContext::Ores();
  for (const PlayerOreData& e : data->ores) {
    const GoodsItemAssets* g = SurfaceRules::Ore(ores, e.id);
    if (!g) continue;  // an id the catalogue lacks: kept in the record, not shown
    dr::GameObject* go = dr::Instantiate(itemTemplate, container->transform());
    if (!go) return;
    go->name = "Ore_" + std::to_string(e.id);
    auto* row = go->GetComponent<WeaponItem>();
    if (!row) continue;
    row->oreId = e.id;
    row->icon = g->oreSprite();
    row->goodsItem = g;
    row->title = g->title;
    AddItem(row);
  }
}

void WeaponList::AddItem(WeaponItem* item) {
  // Init reads the id, title and icon, so these must be set before the row is added.
  item->Init();
  items.emplace_back(item);
}

WeaponItem* WeaponList::GetItem(int index) {
  // The index counts rows built, not hold entries, because unknown ores are skipped.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
  return items[static_cast<size_t>(index)].Get();
}

void WeaponList::ClearSelection() {
  // SetChecked(nullptr) forgets the row without touching its mark, so the mark goes first.
  if (WeaponItem* old = checkedWeapon.Get()) old->SetChecked(false);
  SetChecked(nullptr);
}

void WeaponList::SetChecked(WeaponItem* item) {
  if (!item || item->IsDestroyed() || !item->ore()) {
    if (WeaponPanel* d = detail.Get()) d->Init();
    checkedWeapon.Reset();
    return;
  }
  // Selecting the same row again skips the marks but still refreshes the panel, which a partial
  // throw-away relies on for the new count.
  if (checkedWeapon.Get() != item) {
    if (WeaponItem* old = checkedWeapon.Get()) old->SetChecked(false);
    checkedWeapon = item;
    item->SetChecked(true);
  }
  if (WeapanManager* screen = SceneContext::Of(*this).equipment.Get())
    if (EquipPanel* worn = screen->EquipPanel.Get())
      if (EquipItem* sel = worn->checkedEquip.Get()) {
        sel->SetChecked(false);
        // This clears the detail panel too, so it must come before SetPanelShow below.
        worn->SetChecked(nullptr);
      }
  WeaponPanelData shown;
  const int num = item->count();
  shown.title = item->title + "(" + std::to_string(num) + ")";
  const int coin = item->goodsItem ? item->goodsItem->coin : 0;
  // Multiplied as long long, since 100000 pieces at 50000 would overflow an int.
  shown.tileInfo = std::to_string(static_cast<long long>(num) * coin) + "能";
  shown.info = item->goodsItem ? item->goodsItem->info : "";
  shown.icon = item->icon;
  shown.buttonIds = {WeaponPanel::kLost};
  if (WeaponPanel* d = detail.Get()) d->SetPanelShow(shown);
}
