/*
 * Passes the row's ore to the scene's cargo bag for display.
 */
#include "economy/counters/BagItem.h"

#include "common/SceneContext.h"
#include "economy/counters/OliBag.h"

void BagItem::ShowInfo() {
  OliBag* bag = SceneContext::Of(*this).cargo.Get();
  if (bag && itemAssets) bag->SetShowInfo(*itemAssets);
}
