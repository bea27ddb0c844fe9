/*
 * Derives the vehicle's stats from the player record and its equipped components, and bounds the
 * record's numbers. Init resolves the equipped ids through the scene's catalogue and fills
 * PlayerCarComp, the list that Sum and GetItemMax walk, so stats asked for before Init count no
 * component. Each contribution is scaled by the level of the owned entry, looked up by carName on
 * every call. A level change therefore shows in the next result without another Init, while a
 * changed equipped id needs one.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/SceneContext.h"
#include "data/AllCarComp.h"
#include "engine/core/Log.h"

// Refreshes the five single pointers and leaves PlayerCarComp as it was; the stats read that list,
// so they change only once Init has rebuilt it.
void PlayerData::UpdateData() {
  const AllCarComp* catalogue = SceneContext::Active().components.Get();
  auto find = [catalogue](int id) { return catalogue ? catalogue->GetCarComp(id) : nullptr; };
  headComp = find(headCompId);
  flyComp = find(flyCompId);
  tailComp = find(tailCompId);
  bodyComp = find(bodyCompId);
  footComp = find(footCompId);
}

void PlayerData::Init() {
  UpdateData();
  // Same order as ids below, so that index k pairs an empty entry with the id to log.
  PlayerCarComp = {headComp, flyComp, tailComp, bodyComp, footComp};
  const int ids[] = {headCompId, flyCompId, tailCompId, bodyCompId, footCompId};
  for (size_t k = 0; k < PlayerCarComp.size(); ++k) {
    if (!PlayerCarComp[k]) DR_LOG_ERROR("equipped component {} is not in the catalogue", ids[k]);
  }
  // An empty list marks a new game. Once it is filled, further calls to Init keep the stored
  // levels.
  if (carComp.empty()) {
    for (const CarCompAssets* c : PlayerCarComp) {
      if (c) carComp.push_back({c->id, c->carName, 1});
    }
    return;
  }
  for (const CarCompAssets* c : PlayerCarComp) {
    if (c && !GetCarCompByName(c->carName))
      DR_LOG_WARN("equipped component {} ({}) is not owned; it counts at level 1", c->id,
                  c->carName);
  }
}

// The pointer leads into carComp, so adding or removing entries can leave it dangling; look the
// entry up again after such a change.
PlayerCarCompData* PlayerData::GetCarCompByName(const std::string& carName) {
  auto it = std::find_if(carComp.begin(), carComp.end(),
                         [&](const PlayerCarCompData& e) { return e.carName == carName; });
  return it == carComp.end() ? nullptr : &*it;
}

const PlayerCarCompData* PlayerData::GetCarCompByName(const std::string& carName) const {
  return const_cast<PlayerData*>(this)->GetCarCompByName(carName);
}

PlayerOreData* PlayerData::GetOreById(int id) {
  auto it =
      std::find_if(ores.begin(), ores.end(), [id](const PlayerOreData& e) { return e.id == id; });
  return it == ores.end() ? nullptr : &*it;
}

namespace {
// A record's values are whatever its file says: sums of them stay finite and
// inside int, instead of wrapping (a hold of "9/-2147483644") or becoming
// infinite.
int SaturatedInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}
double Finite(double value) {
  // Tested first because std::clamp would hand NaN back unchanged; NaN arises, for example, when
  // infinities of opposite sign are added.
  if (std::isnan(value)) return 0;
  return std::clamp(value, -DBL_MAX, DBL_MAX);
}
}  // namespace

// Truncation lets level 0 count like level 1: -1 / 4 is 0, leaving extra. Level -3 gives -1 +
// extra, which is 0 for extra 1.
std::int64_t PlayerData::LevelFactor(std::int64_t level, int extra) {
  return (level - 1) / 4 + extra;  // C++ division truncates toward zero
}

std::int64_t PlayerData::FactorOf(const CarCompAssets& c, int extra) const {
  const PlayerCarCompData* owned = GetCarCompByName(c.carName);
  return LevelFactor(owned ? owned->level : 1, extra);
}

double PlayerData::Sum(double CarCompAssets::*field, int extra) const {
  double sum = 0;
  for (const CarCompAssets* c : PlayerCarComp) {
    if (c) sum += c->*field * static_cast<double>(FactorOf(*c, extra));
  }
  return sum;
}

double PlayerData::GetLifeMax() const {
  return Finite(Sum(&CarCompAssets::lifeMax, kStatExtra) + lifeMax);
}
double PlayerData::GetOliMax() const { return Finite(Sum(&CarCompAssets::oliMax, 1) + oliMax); }
double PlayerData::GetRunSpeed() const {
  return Finite(Sum(&CarCompAssets::runSpeed, 1) + runSpeed);
}
double PlayerData::GetFlyForce() const {
  return Finite(Sum(&CarCompAssets::flyForce, 1) + flyForce);
}
double PlayerData::GetDef() const { return Finite(Sum(&CarCompAssets::def, 1) + def); }

int PlayerData::GetItemMax() const {
  // Each term fits in 64 bits (an int times a factor below 2^30), and so does
  // the sum of five of them and the base.
  std::int64_t sum = 0;
  for (const CarCompAssets* c : PlayerCarComp) {
    if (c) sum += std::int64_t{c->itemMax} * FactorOf(*c, 1);
  }
  return SaturatedInt(sum + itemMax);
}

int PlayerData::GetLoad() const {
  std::int64_t sum = 0;  // at most 2^31 entries of 2^31 each: no overflow
  for (const PlayerOreData& ore : ores) sum += ore.num;
  return SaturatedInt(sum);
}

double PlayerData::GetDecOli() const {
  const float burn = static_cast<float>(Finite(Sum(&CarCompAssets::decOli, 1) + decOli));
  return std::clamp(burn, 0.1f, FLT_MAX);
}

double PlayerData::GetAtk() const {
  // The base value is multiplied by ten as well: a component of atk 3 at level 5 with base 1 gives
  // (3 x 3 + 1) x 10 = 100.
  return Finite((Sum(&CarCompAssets::atk, kAtkExtra) + atk) * 10);
}

namespace {
void AppendCoordinate(std::string& out, float value) {
  if (!std::isfinite(value)) {
    // No position text can hold it and nothing could read it back.
    DR_LOG_WARN("position coordinate {} is not finite; written as 0", value);
    value = 0;
  }
  // The largest finite float has 39 digits before the point; with sign, point and two decimals
  // that makes 43 characters, so 64 suffice.
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  out.append(buffer, ec == std::errc() ? end : buffer);
}
}  // namespace

std::string PlayerData::PositionText(dr::Vector3 position) {
  std::string out = "(";
  AppendCoordinate(out, position.x);
  out += ", ";
  AppendCoordinate(out, position.y);
  out += ", ";
  AppendCoordinate(out, position.z);
  out += ')';
  return out;
}

namespace {
constexpr double kMax = 1e9;  // fits an int, far beyond any played game
}  // namespace

void PlayerData::KeepInRange() {
  auto real = [](double& v, double lo) { v = std::clamp(v, lo, kMax); };
  for (double* v : {&lifeMax, &oli, &oliMax, &flyForce, &runSpeed, &atk, &def, &decOli})
    real(*v, -kMax);
  real(life, 0);
  real(hartLife, 0);
  real(hartLifeMax, 0);
  auto whole = [](int& v) { v = std::clamp(v, 0, static_cast<int>(kMax)); };
  whole(itemMax);
  for (PlayerOreData& o : ores) whole(o.num);
  for (PlayerSpData& sp : sps) whole(sp.num);
  // The lower bound is 1, not 0, because LevelFactor counts from level 1: a stored -7 would give
  // factor -1 for extra 1, and gives 1 after the clamp.
  for (PlayerCarCompData& c : carComp) c.level = std::clamp(c.level, 1, static_cast<int>(kMax));
}
