#include "hud/HudText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "data/PlayerData.h"
#include "engine/io/JsonText.h"

std::string HudText::Truncated(double value) {
  // Through the double's own text, not an int cast: a cast of a NaN or a
  // value out of range has no defined result. Adding 0 turns -0 into 0.
  return General(std::trunc(value) + 0.0);
}

std::string HudText::General(double value) {
  // A double that a float holds exactly came from a float (or is a round
  // number either way): its float text is as short as it can be.
  if (std::isfinite(value) && std::fabs(value) <= FLT_MAX &&
      static_cast<double>(static_cast<float>(value)) == value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                           std::chars_format::general);
    return std::string(buffer, r.ptr);
  }
  return dr::json_text::FormatGeneral15(value);
}

std::string HudText::Life(const PlayerData& data) {
  return Truncated(data.life) + "/" + General(data.GetLifeMax());
}

std::string HudText::Fuel(const PlayerData& data) {
  return Truncated(data.oli) + "/" + General(data.GetOliMax());
}

std::string HudText::Cargo(const PlayerData& data) {
  return std::to_string(data.GetLoad()) + "/" + std::to_string(data.GetItemMax());
}

std::string HudText::BaseLife(const PlayerData& data) {
  // Written so a NaN stays visible as such instead of turning into 0.
  const double shown = data.hartLife < 0 ? 0.0 : data.hartLife;
  return General(shown) + "/" + General(data.hartLifeMax);
}
