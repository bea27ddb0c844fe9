#pragma once
/// Compares two state dumps field by field, in the order the recorded one
/// holds them, and names the first field that differs: "player.money:
/// recorded 12, replayed 7", "monsters[2].x: ...", "monsters: recorded 3
/// entries, replayed 2". Numbers compare as written in the recording (both
/// dumps are read back from their compact text first).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace dr {

class StateDiff {
 public:
  /// Nothing when the two are the same.
  static std::optional<std::string> First(const nlohmann::ordered_json& recorded,
                                          const nlohmann::ordered_json& replayed);
  /// The compact, one-line text a recording keeps (bad UTF-8 replaced).
  static std::string Compact(const nlohmann::ordered_json& value);
};

}  // namespace dr
