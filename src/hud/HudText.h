#pragma once
/// The number texts of the head-up display's labels and of every screen.
/// Integers are plain decimals; other numbers read as a person writes them:
/// the shortest text that reads back as the value as it was stored. A value
/// that is a 32-bit float widened (the fuel burn) prints as that float
/// (0.35f reads "0.35", not 0.349999994039536); any other double in general
/// format with at most 15 significant digits and no trailing zeros.
#include <string>

class PlayerData;

class HudText {
 public:
  /// `value` truncated toward zero (57.9 and -57.9 give "57" and "-57", -0.4
  /// gives "0"). Values beyond any integer stay as their double text, and a
  /// NaN or infinity reads "NaN" or "Infinity" rather than a garbage integer.
  static std::string Truncated(double value);
  /// The number as above: a float's shortest text, else at most 15
  /// significant digits; "NaN", "Infinity" and "-Infinity" as such.
  static std::string General(double value);

  /// "57/120": the life truncated, a slash, the full life.
  static std::string Life(const PlayerData& data);
  /// The fuel truncated, a slash, the full tank.
  static std::string Fuel(const PlayerData& data);
  /// The pieces of ore in the hold (over every entry), a slash, its capacity.
  static std::string Cargo(const PlayerData& data);
  /// The base's life and its full life, both as doubles ("87.5/100"). A
  /// fallen base reads 0: monsters go on shooting it until the reset puts it
  /// back, and the record's life sinks below 0 with every shot, which is no
  /// number a player should see.
  static std::string BaseLife(const PlayerData& data);
};
