#pragma once
/// One special item of the catalogue (content/economy/shop_items.json): what the
/// surface shop sells for gold coins and the item bag uses. Ids 1 to 6 carry
/// the items' effects (door, two bombs, life refill, fuel refill, return to
/// the surface); the record itself holds only what is shown and the price.
#include <string>

#include "engine/io/JsonRecord.h"

namespace dr {
struct Sprite;
}

struct CenterShopItemAssets {
  int id = 0;
  std::string title;
  std::string info;    ///< a description; the shop rows do not show it
  std::string sprite;  ///< sprite name of the picture in the shop row and the item bag
  int goldCoin = 0;    ///< price in gold coins

  /// The atlas sprite, or nullptr when it was never painted.
  const dr::Sprite* Sprite() const;

  static constexpr auto Fields() {
    using C = CenterShopItemAssets;
    return dr::FieldList(dr::Field("id", &C::id), dr::Field("title", &C::title),
                         dr::Field("info", &C::info), dr::Field("sprite", &C::sprite),
                         dr::Field("goldCoin", &C::goldCoin));
  }
};
