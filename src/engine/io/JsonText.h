#pragma once
/// Pieces of JSON text and number text shared by the record writer and the
/// game's labels. Every number is written with a point as decimal separator,
/// whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace dr::json_text {

/// Appends `text` as a JSON string literal. Bytes that are not valid UTF-8
/// are replaced by U+FFFD, so the file always reads back; returns false if
/// any were replaced.
bool AppendString(std::string& out, std::string_view text);

/// Appends the shortest text that reads back to exactly `value` as a float
/// (0.1f gives "0.1"). A NaN or infinity, which JSON cannot hold, is written
/// as null and false returned.
bool AppendFloat(std::string& out, float value);
/// The same for a double (0.1 gives "0.1", 1.0/3 gives "0.3333333333333333").
bool AppendDouble(std::string& out, double value);

void AppendInt(std::string& out, std::int64_t value);
void AppendUnsigned(std::string& out, std::uint64_t value);

/// A double for the game's labels: general format, at most 15 significant
/// digits, no trailing zeros, as printf's "%.15g" in the C locale. The float
/// 0.1 widened to a double gives "0.100000001490116". Not for save files:
/// 15 digits do not always read back to the same double.
std::string FormatGeneral15(double value);

}  // namespace dr::json_text
