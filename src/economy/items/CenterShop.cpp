/*
 * Rebuilds the shop's rows on every activation: old rows are removed first, so reopening does not
 * double them, then each non-null item gets a row.
 */
#include "economy/items/CenterShop.h"

#include <string>

#include "economy/ShopContext.h"
#include "economy/items/CenterShopItem.h"
#include "economy/items/CenterShopItemAssets.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"

void CenterShop::OnEnable() {
  dr::GameObject* container = group.Get();
  DR_FAIL_IF_NULL(container);
  ShopContext::RemoveChildren(container->transform());
  for (const CenterShopItemAssets* item : centerShopItems) {
    if (!item) continue;
    dr::GameObject* row = dr::Instantiate(centerShopItem, container->transform());
    if (!row) return;
    row->name = "Item_" + std::to_string(item->id);
    // CenterShopItem::Start fills the texts from data, so it must be set before Start runs.
    if (auto* shopRow = row->GetComponent<CenterShopItem>()) shopRow->data = item;
  }
}
