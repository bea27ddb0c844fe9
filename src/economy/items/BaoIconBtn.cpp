/*
 * Flips the bag's active state on each press, if one is set.
 */
#include "economy/items/BaoIconBtn.h"

#include "engine/core/GameObject.h"

void BaoIconBtn::ShowOrHide() {
  if (dr::GameObject* bag = SpBag.Get()) bag->SetActive(!bag->activeSelf());
}
