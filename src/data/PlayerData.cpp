#include "data/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/AllCarComp.h"
#include "engine/core/Log.h"

void PlayerData::UpdateData() {
  const AllCarComp* catalogue = AllCarComp::Instance;
  auto find = [catalogue](int id) { return catalogue ? catalogue->GetCarComp(id) : nullptr; };
  headComp = find(headCompId);
  flyComp = find(flyCompId);
  tailComp = find(tailCompId);
  bodyComp = find(bodyCompId);
  footComp = find(footCompId);
}

void PlayerData::Init() {
  UpdateData();
  PlayerCarComp = {headComp, flyComp, tailComp, bodyComp, footComp};
  const int ids[] = {headCompId, flyCompId, tailCompId, bodyCompId, footCompId};
  for (size_t k = 0; k < PlayerCarComp.size(); ++k) {
    if (!PlayerCarComp[k]) DR_LOG_ERROR("equipped component {} is not in the catalogue", ids[k]);
  }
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

int PlayerData::LevelOf(const CarCompAssets& c) const {
  const PlayerCarCompData* owned = GetCarCompByName(c.carName);
  return owned ? owned->level : 1;
}

double PlayerData::Sum(double CarCompAssets::*field, int extra) const {
  double sum = 0;
  for (const CarCompAssets* c : PlayerCarComp) {
    if (!c) continue;
    const int factor = (LevelOf(*c) - 1) / 4 + extra;  // C++ division truncates toward zero
    sum += c->*field * static_cast<double>(factor);
  }
  return sum;
}

double PlayerData::GetLifeMax() const { return Sum(&CarCompAssets::lifeMax, 1) + lifeMax; }
double PlayerData::GetOliMax() const { return Sum(&CarCompAssets::oliMax, 1) + oliMax; }
double PlayerData::GetRunSpeed() const { return Sum(&CarCompAssets::runSpeed, 1) + runSpeed; }
double PlayerData::GetFlyForce() const { return Sum(&CarCompAssets::flyForce, 1) + flyForce; }
double PlayerData::GetDef() const { return Sum(&CarCompAssets::def, 1) + def; }

int PlayerData::GetItemMax() const {
  int sum = 0;
  for (const CarCompAssets* c : PlayerCarComp) {
    if (c) sum += c->itemMax * ((LevelOf(*c) - 1) / 4 + 1);
  }
  return sum + itemMax;
}

double PlayerData::GetDecOli() const {
  const float burn = static_cast<float>(Sum(&CarCompAssets::decOli, 1) + decOli);
  return std::max(burn, 0.1f);
}

double PlayerData::GetAtk() const { return (Sum(&CarCompAssets::atk, 2) + atk) * 10; }

namespace {
void AppendCoordinate(std::string& out, float value) {
  if (!std::isfinite(value)) {
    // No position text can hold it and nothing could read it back.
    DR_LOG_WARN("position coordinate {} is not finite; written as 0", value);
    value = 0;
  }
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
