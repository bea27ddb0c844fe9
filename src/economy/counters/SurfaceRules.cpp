/*
 * Does the shop's arithmetic on the player record and leaves saving and display to its callers.
 * Repair and Refuel share Charge, which turns a missing amount into a signed price. A sale takes
 * two calls: CountHold notes pieces and value, and Sell later takes no more than those pieces from
 * the hold as it then is. Energy sums are built in 64 bits and pass through ClampToInt on their
 * way back to an int.
 */
#include "economy/counters/SurfaceRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/PlayerData.h"
#include "economy/items/CenterShopItemAssets.h"
#include "world/GoodsItemAssets.h"

namespace {

int ClampToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Adds `amount` to the balance without wrapping past the int range.
void AddCoin(int& coin, int64_t amount) { coin = ClampToInt(coin + amount); }

}  // namespace

const GoodsItemAssets* SurfaceRules::Ore(const std::vector<GoodsItemAssets>& ores, int id) {
  // Ids start at 1, so id 1 is ores[0]. Zero and negative ids are turned away before the cast to
  // an unsigned type would make them huge.
  if (id < 1 || static_cast<size_t>(id) > ores.size()) return nullptr;
  return &ores[static_cast<size_t>(id) - 1];
}

std::string SurfaceRules::BuyQuestion(const CenterShopItemAssets& item) {
  return "请确认是否以[" + std::to_string(item.goldCoin) + "金币]购买[" + item.title + "]";
}

bool SurfaceRules::Buy(PlayerData& data, const CenterShopItemAssets& item) {
  if (data.goldCoin < item.goldCoin) return false;
  data.goldCoin -= item.goldCoin;
  for (PlayerSpData& owned : data.sps)
    if (owned.id == item.id) {
      ++owned.num;
      return true;
    }
  data.sps.push_back({item.id, 1});
  return true;
}

int SurfaceRules::Charge(double missing, int perUnit) {
  // A broken record (a NaN or an absurd life) must not turn into undefined
  // integer maths: the amount is clamped before it is truncated.
  if (!std::isfinite(missing)) return 0;
  // 62.9 missing at 2 each is cut to 62 and costs 124; -120.5 becomes -120 and gives -240.
  const double whole = std::trunc(std::clamp(missing, -1e15, 1e15));
  return ClampToInt(static_cast<int64_t>(whole) * perUnit);
}

int SurfaceRules::Repair(PlayerData& data, int lifeOne) {
  const double full = data.GetLifeMax();
  // Worked out before life is overwritten below. A life that is not finite costs 0 and still ends
  // up full.
  const int charge = Charge(full - data.life, lifeOne);
  AddCoin(data.coin, -static_cast<int64_t>(charge));
  data.life = data.GetLifeMax();
  return charge;
}

int SurfaceRules::Refuel(PlayerData& data, int oliOne) {
  const double full = data.GetOliMax();
  const int charge = Charge(full - data.oli, oliOne);
  AddCoin(data.coin, -static_cast<int64_t>(charge));
  data.oli = data.GetOliMax();
  return charge;
}

SurfaceRules::Count SurfaceRules::CountHold(const PlayerData& data,
                                            const std::vector<GoodsItemAssets>& ores) {
  Count c;
  int64_t money = 0;
  for (const PlayerOreData& e : data.ores) {
    const GoodsItemAssets* g = Ore(ores, e.id);
    if (!g || e.num <= 0) continue;
    c.pieces[e.id] += e.num;
    money += static_cast<int64_t>(e.num) * g->coin;
  }
  c.money = ClampToInt(money);
  return c;
}

int SurfaceRules::Sell(PlayerData& data, const Count& counted,
                       const std::vector<GoodsItemAssets>& ores) {
  int64_t paid = 0;
  // A working copy that is used up entry by entry, so two entries with the same id cannot together
  // sell more than was counted.
  std::map<int, int> left = counted.pieces;
  for (PlayerOreData& e : data.ores) {
    auto it = left.find(e.id);
    const GoodsItemAssets* g = Ore(ores, e.id);
    if (it == left.end() || !g || e.num <= 0) continue;
    // With 5 counted, a hold of 8 sells 5 and keeps 3, and a hold of 3 sells 3.
    const int sold = std::min(e.num, it->second);
    it->second -= sold;
    e.num -= sold;
    paid += static_cast<int64_t>(sold) * g->coin;
  }
  // An entry sold out leaves the hold; unknown ids and new ore stay.
  std::erase_if(data.ores, [&](const PlayerOreData& e) { return e.num <= 0 && Ore(ores, e.id); });
  AddCoin(data.coin, paid);
  return ClampToInt(paid);
}
