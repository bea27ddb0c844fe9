/*
 * Turns camera JSON into checked settings and derives view sizes from them. Load passes the file's
 * text to Parse, which refuses unknown keys, fills a record that starts at the defaults and runs
 * Check before returning it. The sizing methods go from window shape to rows, to half height, to
 * the rows that must stay drawn.
 */
#include "vehicle/CameraSettings.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"

namespace {
bool KnownKey(const std::string& key) {
  bool known = false;
  std::apply([&](const auto&... f) { ((known = known || f.name == key), ...); },
             CameraSettings::Fields());
  return known;
}

// Rows the world keeps loaded on either side of the rig's row.
constexpr float kLoadedReach = 10;
// The tallest view a file may ask for: eight bands of rows drawn at once.
constexpr float kMostRows = 80;
}  // namespace

float CameraSettings::RowsFor(float heightOverWidth) const {
  // With the defaults, 1080 x 2400 needs 12 * 2.22 = 26.7 rows and gets them; 1280 x 720 needs
  // only 6.75 and stays at 16.
  const float keepColumns = heightOverWidth > 0 ? minColumnsInView * heightOverWidth : 0;
  return std::max(rowsInView, std::min(keepColumns, maxRowsInView));
}

float CameraSettings::HalfHeightFor(dr::Vector2Int screen) const {
  // A window without area has no ratio to divide out.
  if (screen.x <= 0 || screen.y <= 0) return HalfHeight();
  return RowsFor(static_cast<float>(screen.y) / static_cast<float>(screen.x)) / 2;
}

int CameraSettings::ReachRows(float halfHeight) const {
  // The small subtraction stops float noise just above a whole number from adding a row. A half
  // height of 13.33 with lag 1 gives 15.
  return std::max(static_cast<int>(kLoadedReach),
                  static_cast<int>(std::ceil(halfHeight + maxLagY - 1e-4f)));
}

CameraSettings CameraSettings::Load(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  return Parse(*text, path);
}

CameraSettings CameraSettings::Parse(std::string_view text, const std::string& source) {
  // Parsing without exceptions lets bad text be reported below as a ContentError that names the
  // source.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    throw dr::ContentError(source, "", "", "is not a JSON object");
  for (auto it = json.begin(); it != json.end(); ++it)
    if (!KnownKey(it.key())) throw dr::ContentError(source, "", it.key(), "unknown key");
  CameraSettings settings;
  dr::JsonError error;
  if (!dr::FromJsonValue(json, settings, &error))
    throw dr::ContentError(source, "", error.key, error.message);
  settings.Check(source);
  return settings;
}

void CameraSettings::Check(const std::string& source) const {
  auto fail = [&](const char* field, const std::string& problem) {
    throw dr::ContentError(source, "", field, problem);
  };
  // Runs before the range checks because NaN makes each of their comparisons false and would pass
  // them.
  std::apply(
      [&](const auto&... f) {
        ((std::isfinite(this->*f.member) ? void() : fail(f.name.data(), "must be a finite number")),
         ...);
      },
      Fields());
  if (rowsInView < 4) fail("rowsInView", "must be at least 4 (the rig must fit in the view)");
  if (followTime < 0) fail("followTime", "must not be negative");
  if (maxLagX < 0) fail("maxLagX", "must not be negative");
  if (maxLagY < 0) fail("maxLagY", "must not be negative");
  if (minColumnsInView < 0) fail("minColumnsInView", "must not be negative");
  if (maxRowsInView < rowsInView || maxRowsInView > kMostRows)
    fail("maxRowsInView", "must be at least rowsInView and at most 80");
  // 18 rows with a lag of 1 just fit (9 + 1 = 10).
  if (HalfHeight() + maxLagY > kLoadedReach)
    fail("rowsInView",
         "half of it plus maxLagY must not pass 10 (the rows the world keeps around the rig)");
}
