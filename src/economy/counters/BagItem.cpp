#include "economy/counters/BagItem.h"

#include "economy/counters/OliBag.h"

void BagItem::ShowInfo() {
  if (OliBag::Instance && itemAssets) OliBag::Instance->SetShowInfo(*itemAssets);
}
