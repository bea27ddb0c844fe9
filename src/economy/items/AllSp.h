#pragma once
/// The special-item catalogue of the running scene, placed once in the game
/// scene. The item bag finds an owned item's record through GetById; the
/// shop's list of goods on sale is separate (CenterShop::centerShopItems).
#include <string>
#include <vector>

#include "economy/items/CenterShopItemAssets.h"
#include "engine/core/Behaviour.h"

/// What content/economy/shop_items.json holds: the catalogue, and the ids on
/// sale at the surface shop in display order.
struct SpecialCatalogue {
  std::vector<CenterShopItemAssets> items;
  std::vector<int> onSale;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("items", &SpecialCatalogue::items),
                         dr::Field("onSale", &SpecialCatalogue::onSale));
  }
};

class AllSp : public dr::Behaviour {
 public:
  /// The ids whose effects the game knows; a catalogue must have all of them.
  static constexpr int kFirstEffectId = 1, kLastEffectId = 6;

  /// The catalogue; never changes while the scene runs, so pointers into it
  /// stay valid for the holder's lifetime.
  std::vector<CenterShopItemAssets> carCompAssets;

  /// Reads the catalogue file. Throws dr::ContentError naming the file, the entry
  /// and the field when it is not usable: an empty title or sprite, a
  /// negative price, a repeated id, one of the ids 1 to 6 missing, or an id
  /// on sale that the catalogue lacks.
  static SpecialCatalogue LoadCatalogue(const std::string& path);

  void Awake() override;
  void OnDestroy() override;

  /// The first record in list order with this id; nullptr when none has it.
  const CenterShopItemAssets* GetById(int id) const;
};
