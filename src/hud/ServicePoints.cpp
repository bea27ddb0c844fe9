/*
 * Gathers named positions for the state dump from two sources: the live NpcShowBtn list, read
 * afresh on each dump, and a list of callbacks kept by Add and Remove. Dump asks each callback for
 * its position at that moment, so moving places stay current.
 */
#include "hud/ServicePoints.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/script/StateDump.h"
#include "hud/NpcShowBtn.h"

namespace {
std::vector<std::pair<std::string, ServicePoints::Where>>& Added() {
  static std::vector<std::pair<std::string, ServicePoints::Where>> added;
  return added;
}

// The float's shortest text read back as a double: 0.45f dumps as 0.45, not
// 0.449999988079071.
double Plain(float v) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  double out = 0;
  std::from_chars(text, end, out);
  return out;
}

nlohmann::ordered_json Position(dr::Vector2 p) {
  return nlohmann::ordered_json::array({Plain(p.x), Plain(p.y)});
}
}  // namespace

void ServicePoints::Add(const std::string& name, Where where) {
  // Removing first keeps names unique; a name added again moves to the end of the list.
  Remove(name);
  Added().emplace_back(name, std::move(where));
}

void ServicePoints::Remove(const std::string& name) {
  std::erase_if(Added(), [&](const auto& e) { return e.first == name; });
}

nlohmann::ordered_json ServicePoints::Dump() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (NpcShowBtn* point : NpcShowBtn::All()) {
    dr::GameObject* button = point->funcBtn.Get();
    if (!button || point->IsDestroyed() || !point->gameObject()->activeInHierarchy()) continue;
    out[point->pointName.empty() ? button->name : point->pointName] = Position(point->standAt);
  }
  // An empty callback or an empty result leaves an earlier entry of that name untouched. Callbacks
  // must not call Add or Remove, which would change the list during this loop.
  for (auto& [name, where] : Added())
    if (std::optional<dr::Vector2> at = where ? where() : std::nullopt) out[name] = Position(*at);
  return out;
}

void ServicePoints::RegisterDumpProvider() { dr::StateDump::AddProvider("points", Dump); }
