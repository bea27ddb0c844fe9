/*
 * Turns JSON text into checked tuning values: Load reads the file, Parse rejects bad JSON and
 * unknown keys before it fills the record, and Check tests the result. The key test and the finite
 * test both walk VehicleTuning::Fields(), so a field listed there gets both; a range needs its own
 * line in Check.
 */
#include "vehicle/VehicleTuning.h"

#include <cmath>
#include <tuple>

#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"

namespace {
bool KnownKey(const std::string& key) {
  bool known = false;
  std::apply([&](const auto&... f) { ((known = known || f.name == key), ...); },
             VehicleTuning::Fields());
  return known;
}
}  // namespace

VehicleTuning VehicleTuning::Load(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  return Parse(*text, path);
}

VehicleTuning VehicleTuning::Parse(std::string_view text, const std::string& source) {
  // With exceptions switched off, a syntax error yields a discarded value, which becomes a
  // ContentError naming the source.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    throw dr::ContentError(source, "", "", "is not a JSON object");
  // A misspelt key would silently keep the default: refuse it.
  for (auto it = json.begin(); it != json.end(); ++it)
    if (!KnownKey(it.key())) throw dr::ContentError(source, "", it.key(), "unknown key");
  VehicleTuning tuning;
  dr::JsonError error;
  if (!dr::FromJsonValue(json, tuning, &error))
    throw dr::ContentError(source, "", error.key, error.message);
  tuning.Check(source);
  return tuning;
}

void VehicleTuning::Check(const std::string& source) const {
  auto fail = [&](const char* field, const std::string& problem) {
    throw dr::ContentError(source, "", field, problem);
  };
  auto finite = [&](const char* field, double v) {
    if (!std::isfinite(v)) fail(field, "must be a finite number");
  };
  // Has to run before the range checks: a NaN mass makes mass <= 0 false and would slip through
  // them.
  std::apply(
      [&](const auto&... f) { (finite(f.name.data(), static_cast<double>(this->*f.member)), ...); },
      Fields());
  if (mass <= 0) fail("mass", "must be positive");
  if (gravityScale <= 0) fail("gravityScale", "must be positive (the vehicle must fall)");
  if (linearDrag < 0) fail("linearDrag", "must not be negative");
  if (friction < 0) fail("friction", "must not be negative");
  if (headAtkSpeed < 0) fail("headAtkSpeed", "must not be negative");
  if (pickupRadius <= 0) fail("pickupRadius", "must be positive");
  if (bodyWidth <= 0 || bodyWidth >= 1)
    fail("bodyWidth", "must lie between 0 and 1 (a shaft is one column wide)");
  if (bodyHeight <= 0 || bodyHeight >= 1)
    fail("bodyHeight", "must lie between 0 and 1 (a tunnel is one row high)");
  // Keeps the inner box built in VehicleFactory's AddBody at a positive size; the defaults give 2
  // x 0.06 = 0.12, well below 0.8.
  if (cornerRadius < 0 || 2 * cornerRadius >= std::min(bodyWidth, bodyHeight))
    fail("cornerRadius", "must be at least 0 and less than half the body's width and height");
  // The defaults give -0.05 - 0.4 = -0.45, inside the allowed band.
  const float bottom = bodyOffsetY - bodyHeight / 2;
  if (bottom >= -0.36f || bottom <= -0.56f)
    fail("bodyOffsetY",
         "puts the body's bottom outside 0.36 to 0.56 below its centre, where the ground probes "
         "look");
}
