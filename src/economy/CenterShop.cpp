/*
 * Rebuilds the shop's rows under one container, removing the old ones first so that showing the
 * shop again does not double the list.
 */
#include "economy/CenterShop.h"

#include <string>

#include "economy/CenterShopItem.h"
#include "economy/CenterShopItemAssets.h"
#include "economy/ShopContext.h"
#include "engine/core/GameObject.h"

void CenterShop::OnEnable() {
  dr::GameObject* container = group.Get();
  if (!container) return;
  ShopContext::RemoveChildren(container->transform());
  for (const CenterShopItemAssets* item : centerShopItems) {
    if (!item) continue;
    dr::GameObject* row = dr::Instantiate(centerShopItem, container->transform());
    // No row from the template means none for the remaining items either.
    if (!row) return;
    row->name = "Item_" + std::to_string(item->id);
    // Set right after creation, because the row's Start leaves its labels alone without it.
    if (auto* shopRow = row->GetComponent<CenterShopItem>()) shopRow->data = item;
  }
}
