#pragma once
/// The dump key "points": where the vehicle stands to use each point of the
/// scene, as name -> [x, y] in world units. Every live NpcShowBtn with a
/// button is listed by itself (under its pointName, else its button's object
/// name); other places add themselves with one line:
///
///   ServicePoints::Add("Base", [] { return std::optional<dr::Vector2>(...); });
///
/// A provider that returns nothing is left out of that dump. Names added later
/// replace an NpcShowBtn entry of the same name.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class ServicePoints {
 public:
  using Where = std::function<std::optional<dr::Vector2>()>;

  static void Add(const std::string& name, Where where);
  static void Remove(const std::string& name);
  /// Every point now, in order: the NpcShowBtn points, then the added ones.
  static nlohmann::ordered_json Dump();
  /// Adds the dump key "points".
  static void RegisterDumpProvider();
};
