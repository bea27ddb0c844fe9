#pragma once
/// The money rules of the surface shop, applied to the player record:
///
///   buy      one unit of a special item for its gold price; refused with
///            "金币不足" when the gold coins do not reach it
///   repair   fills life up for `lifeOne` energy per whole missing point
///            (the missing amount truncated); refuel likewise for fuel. Neither
///            checks the balance: the rig is always served and energy may go
///            below 0; a life above the full value is lowered and the
///            difference credited
///   sale     counts the hold when the counter opens (the total it shows) and
///            pays exactly for what it counted: ore that came in after the
///            count stays in the hold for the next sale, and ore that is gone
///            is not paid for. Ore ids the catalogue does not know are never
///            counted, shown, sold or removed: they stay in the record
///
/// Nothing here touches the screen.
#include <map>
#include <string>
#include <vector>

class PlayerData;
struct CenterShopItemAssets;
struct GoodsItemAssets;

class SurfaceRules {
 public:
  static constexpr const char* kNoGold = "金币不足";
  static constexpr const char* kBought = "购买成功";

  /// The ore record of ore id `id` (catalogue entry id - 1), or nullptr for an
  /// id outside the catalogue.
  static const GoodsItemAssets* Ore(const std::vector<GoodsItemAssets>& ores, int id);

  /// The purchase question: "请确认是否以[P金币]购买[T]".
  static std::string BuyQuestion(const CenterShopItemAssets& item);
  /// One unit bought: false (nothing changes) when the gold coins are short.
  static bool Buy(PlayerData& data, const CenterShopItemAssets& item);

  /// The energy a repair or a refuel charges for `missing` (full - now) at
  /// `perUnit`: the missing amount truncated toward zero, times the unit
  /// price; negative when there is more than full.
  static int Charge(double missing, int perUnit);
  /// Repairs fully; returns what it charged.
  static int Repair(PlayerData& data, int lifeOne);
  /// Refuels fully; returns what it charged.
  static int Refuel(PlayerData& data, int oliOne);

  /// What the sale counter counted when it opened.
  struct Count {
    std::map<int, int> pieces;  ///< ore id -> pieces counted
    int money = 0;              ///< their value in energy
  };
  static Count CountHold(const PlayerData& data, const std::vector<GoodsItemAssets>& ores);
  /// Sells what `counted` holds and is still in the hold; returns the energy paid.
  static int Sell(PlayerData& data, const Count& counted, const std::vector<GoodsItemAssets>& ores);
};
