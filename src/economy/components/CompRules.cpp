/*
 * Applies buying, upgrading and equipping of components directly to the player record, and writes
 * the texts that describe them. Both purchases finish their checks before they touch the record,
 * so a refused one leaves coins and components as they were. An upgrade takes two calls:
 * UpgradeQuestion prices it for the dialog, then ConfirmUpgrade checks again and charges. Saving
 * and showing the tips are left to the caller.
 */
#include "economy/components/CompRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/PlayerData.h"
#include "hud/HudText.h"

// With level 3 and coin 50 this is 150 / 4 = 37: the division comes last, so only the final
// fraction is lost.
int CompRules::UpgradePrice(int level, int coin) {
  // Wide enough that a huge catalogue price cannot wrap to a negative charge.
  const int64_t price = static_cast<int64_t>(level) * coin / 4;
  return static_cast<int>(
      std::clamp<int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CompRules::OwnedLevel(const PlayerData& data, const CarCompAssets& r) {
  const PlayerCarCompData* owned = data.GetCarCompByName(r.carName);
  return owned ? owned->level : 1;
}

bool CompRules::Owned(const PlayerData& data, const CarCompAssets& r) {
  return data.GetCarCompByName(r.carName) != nullptr;
}

// Compares addresses, not ids: PlayerCarComp holds pointers to records, so r has to be the
// catalogue's own entry, and a copy of it would not count as equipped.
bool CompRules::Equipped(const PlayerData& data, const CarCompAssets& r) {
  return std::find(data.PlayerCarComp.begin(), data.PlayerCarComp.end(), &r) !=
         data.PlayerCarComp.end();
}

CompRules::Result CompRules::UnLock(PlayerData& data, const CarCompAssets& r) {
  if (Owned(data, r)) return {};  // only offered for what is not owned: never charge twice
  if (data.coin < r.coin) return {false, kNoEnergy};
  data.coin -= r.coin;
  data.carComp.push_back({r.id, r.carName, 1});
  // One tap and no dialog: the tip says what the tap did.
  return {true, "已解锁[" + r.title + "]，花费" + std::to_string(r.coin) + "能量"};
}

std::optional<std::string> CompRules::UpgradeQuestion(int level, const CarCompAssets& r,
                                                      std::string& tip) {
  // Level 4 may still ask (4 + 1 = 5); level 5 gives 6 and is refused. The tip is written only on
  // refusal.
  if (level + 1 > kMaxLevel) {
    tip = kMaxed;
    return std::nullopt;
  }
  return "升至[" + std::to_string(level + 1) + "]级需要" +
         std::to_string(UpgradePrice(level, r.coin)) + "能量";
}

// The level passed in sets both the price and the stored result, so it must be the record's
// current one; SUpEquip reads it just before the call.
CompRules::Result CompRules::ConfirmUpgrade(PlayerData& data, const CarCompAssets& r, int level) {
  if (level + 1 > kMaxLevel) return {false, kMaxed};
  const int price = UpgradePrice(level, r.coin);
  if (data.coin < price) return {false, kNoEnergy};
  PlayerCarCompData* owned = data.GetCarCompByName(r.carName);
  if (!owned) return {false, kNotOwned};
  data.coin -= price;
  owned->level = level + 1;
  return {true, kUpgraded};
}

void CompRules::Equip(PlayerData& data, const CarCompAssets& r) {
  using Days = CarCompAssets::Days;
  switch (r.type) {
    case Days::Fly:
      data.flyCompId = r.id;
      break;
    case Days::Tail:
      data.tailCompId = r.id;
      break;
    case Days::Body:
      data.bodyCompId = r.id;
      break;
    case Days::Head:
      data.headCompId = r.id;
      break;
    case Days::Foot:
      data.footCompId = r.id;
      break;
    case Days::AllComp:
      break;
  }
  data.Init();  // PlayerCarComp follows the new ids at once
}

namespace {
struct Stat {
  const char* plus;
  double CarCompAssets::*field;
};
constexpr Stat kBefore[] = {{"飞行+", &CarCompAssets::flyForce},
                            {"移动+", &CarCompAssets::runSpeed},
                            {"伤害+", &CarCompAssets::atk},
                            {"防御+", &CarCompAssets::def}};
// Kept apart from kBefore because the fuel use line, which needs its own sign handling, is shown
// between the two groups.
constexpr Stat kAfter[] = {{"油量+", &CarCompAssets::oliMax}};

// The stat texts of r, the attack times `atkScale` and every other stat
// times `scale`.
std::vector<std::string> Lines(const CarCompAssets& r, double scale, double atkScale) {
  std::vector<std::string> out;
  for (const Stat& s : kBefore) {
    const double k = s.field == &CarCompAssets::atk ? atkScale : scale;
    if (r.*s.field > 0) out.push_back(s.plus + HudText::General(r.*s.field * k));
  }
  if (r.decOli > 0) out.push_back("油耗+" + HudText::General(r.decOli * scale));
  // The minus sign comes with the number itself, so the label carries no plus: -0.5 at scale 1
  // reads "油耗-0.5".
  if (r.decOli < 0) out.push_back("油耗" + HudText::General(r.decOli * scale));
  for (const Stat& s : kAfter)
    if (r.*s.field > 0) out.push_back(s.plus + HudText::General(r.*s.field * scale));
  if (r.itemMax > 0)
    out.push_back("矿仓+" + HudText::General(static_cast<double>(r.itemMax) * scale));
  if (r.lifeMax > 0) out.push_back("耐久+" + HudText::General(r.lifeMax * scale));
  return out;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
  return line;
}
}  // namespace

std::vector<std::string> CompRules::StatLines(const CarCompAssets& r, int factor) {
  return Lines(r, factor, factor);
}

std::string CompRules::StatLine(const CarCompAssets& r) { return Joined(StatLines(r, 1)); }

// Integer division makes the step: levels 1 to 3 give 1, levels 4 and 5 give 2.
int CompRules::DisplayFactor(const PlayerData& data, const CarCompAssets& r) {
  return Owned(data, r) ? OwnedLevel(data, r) / 4 + 1 : 1;
}

std::string CompRules::LevelLine(const CarCompAssets& r, int level) {
  auto scale = [level](int extra) {
    // Divided as doubles because the ratio can be fractional, such as 1.5 for the attack at level
    // 5, which integer division would cut to 1.
    return static_cast<double>(PlayerData::LevelFactor(level, extra)) /
           static_cast<double>(PlayerData::LevelFactor(1, extra));
  };
  return Joined(Lines(r, scale(PlayerData::kStatExtra), scale(PlayerData::kAtkExtra)));
}

std::vector<std::string> CompRules::NextLines(const PlayerData& data, const CarCompAssets& r) {
  if (!Owned(data, r)) return {"解锁：" + std::to_string(r.coin) + "能量"};
  const int level = OwnedLevel(data, r);
  if (level >= kMaxLevel) return {kAtMax};
  const std::string next = std::to_string(level + 1);
  // For level 4 and coin 100 the price is 4 * 100 / 4 = 100, and the second line shows the stats
  // at level 5.
  return {"升至" + next + "级：" + std::to_string(UpgradePrice(level, r.coin)) + "能量",
          next + "级：" + LevelLine(r, level + 1)};
}
