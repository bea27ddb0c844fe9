#pragma once
/// The special-item shop: every time it is shown its rows are rebuilt from
/// `centerShopItems` in order, one "Item_<id>" row each (a CenterShopItem).
/// A purchase does not refresh the rows.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
}
struct CenterShopItemAssets;

class CenterShop : public dr::Behaviour {
 public:
  std::vector<const CenterShopItemAssets*> centerShopItems;
  dr::Template centerShopItem;
  dr::Ref<dr::GameObject> group;

  void OnEnable() override;
};
