/*
 * Rebuilds a page of cards by clearing the group and instantiating one card for each catalogue
 * record that passes the filter; a card keeps a pointer into the catalogue, not a copy.
 */
#include "economy/components/CompTab.h"

#include "common/SceneContext.h"
#include "data/AllCarComp.h"
#include "economy/ShopContext.h"
#include "economy/components/TabCompItem.h"
#include "engine/core/GameObject.h"

void CompTab::UpdateTab() {
  dr::GameObject* container = group.Get();
  const AllCarComp* catalogue = SceneContext::Of(*this).components.Get();
  if (!container || !catalogue) return;
  ShopContext::RemoveChildren(container->transform());
  for (const CarCompAssets& r : catalogue->carCompAssets) {
    if (!all && r.type != type) continue;
    dr::GameObject* go = dr::Instantiate(item, container->transform());
    if (!go) return;
    go->name = "Card_" + r.carName;
    auto* card = go->GetComponent<TabCompItem>();
    if (!card) continue;
    card->carCompAssets = &r;
    card->SetAssets();
    // The my flag is used only together with all; a slot page leaves showHas alone.
    if (all && my) card->showHas = true;
  }
}
