// Reading position texts back; PlayerData.cpp writes them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "data/PlayerData.h"
#include "engine/core/Log.h"

namespace {
// Strips blanks at both ends, then requires the number to fill all that is left: " 12.5 " reads as
// 12.5, while "12.5m", an empty part and "1e99" (too large for a float) give nothing.
std::optional<float> ReadCoordinate(std::string_view part) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!part.empty() && blank(part.front())) part.remove_prefix(1);
  while (!part.empty() && blank(part.back())) part.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so one leading plus is dropped. "+-3" keeps its
  // plus and is therefore refused.
  if (part.size() > 1 && part.front() == '+' && part[1] != '-') part.remove_prefix(1);
  float value = 0;
  // from_chars ignores the locale: the point is the decimal separator everywhere.
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars also reads "inf" and "nan" with success, hence the separate test for a finite
  // value.
  if (part.empty() || ec != std::errc() || end != part.data() + part.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}
}  // namespace

// Unreadable text and a real (0, 0, 0) look the same to this caller; TryPositionParse tells them
// apart.
dr::Vector3 PlayerData::PositionParse(std::string name) {
  return TryPositionParse(std::move(name)).value_or(dr::Vector3{});
}

std::optional<dr::Vector3> PlayerData::TryPositionParse(std::string name) {
  // Kept for the log, since `name` loses its brackets below.
  const std::string original = name;
  name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }),
             name.end());
  float xyz[3] = {0, 0, 0};
  // A view into `name`, which must not change from here on.
  std::string_view rest = name;
  for (int k = 0; k < 3; ++k) {
    const size_t comma = rest.find(',');
    if (k < 2 && comma == std::string_view::npos) {
      DR_LOG_ERROR("position text \"{}\" has fewer than three parts; using (0, 0, 0)", original);
      return std::nullopt;
    }
    // In the last part `comma` may be npos, and substr then takes the whole rest. With "1,2,3,4"
    // the third part ends at its comma and the 4 is ignored.
    std::optional<float> value = ReadCoordinate(rest.substr(0, comma));
    if (!value) {
      DR_LOG_ERROR("position text \"{}\" has no number in part {}; using (0, 0, 0)", original,
                   k + 1);
      return std::nullopt;
    }
    xyz[k] = *value;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return dr::Vector3{xyz[0], xyz[1], xyz[2]};
}
