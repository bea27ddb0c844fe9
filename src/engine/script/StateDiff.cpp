/*
 * Finds the first difference between two state dumps by walking both trees together and returning
 * at the first mismatch, with the path built up on the way down. The replayed dump is first turned
 * into text and parsed again.
 */
#include "engine/script/StateDiff.h"

namespace dr {
namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t kMaxValueText = 80;

std::string Short(const json& value) {
  std::string text = StateDiff::Compact(value);
  if (text.size() > kMaxValueText) text = text.substr(0, kMaxValueText) + "…";
  return text;
}

std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::optional<std::string> Walk(const json& a, const json& b, const std::string& path) {
  const std::string where = path.empty() ? "the dump" : path;
  // Numbers may differ in JSON type, so an integer 3 and a float 3.0 go on to the value
  // comparison.
  if (a.type() != b.type() && !(a.is_number() && b.is_number()))
    return where + ": recorded " + Short(a) + ", replayed " + Short(b);
  if (a.is_object()) {
    for (const auto& [key, value] : a.items()) {
      if (!b.contains(key))
        return Join(path, key) + ": recorded " + Short(value) + ", replayed none";
      if (auto d = Walk(value, b.at(key), Join(path, key))) return d;
    }
    // Keys only the replay has are looked for once all recorded fields have matched.
    for (const auto& [key, value] : b.items())
      if (!a.contains(key)) return Join(path, key) + ": recorded none, replayed " + Short(value);
    return std::nullopt;
  }
  if (a.is_array()) {
    // Shared elements are compared before the lengths, so a changed entry is named ahead of a
    // missing one.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
      if (auto d = Walk(a[i], b[i], path + "[" + std::to_string(i) + "]")) return d;
    if (a.size() != b.size())
      return where + ": recorded " + std::to_string(a.size()) + " entries, replayed " +
             std::to_string(b.size());
    return std::nullopt;
  }
  if (a != b) return where + ": recorded " + Short(a) + ", replayed " + Short(b);
  return std::nullopt;
}

}  // namespace

std::string StateDiff::Compact(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> StateDiff::First(const json& recorded, const json& replayed) {
  // Through text, so a replayed float reads as the recording wrote it.
  const json now = json::parse(Compact(replayed), nullptr, false);
  return Walk(recorded, now, "");
}

}  // namespace dr
