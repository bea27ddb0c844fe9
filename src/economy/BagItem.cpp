/*
 * Hands the row's ore to the current bag; without either, nothing happens.
 */
#include "economy/BagItem.h"

#include "economy/OliBag.h"

void BagItem::ShowInfo() {
  if (OliBag::Instance && itemAssets) OliBag::Instance->SetShowInfo(*itemAssets);
}
