#include "engine/core/NumberArg.h"

#include <charconv>
#include <cmath>

namespace dr {

std::optional<double> NumberArg::Real(std::string_view text, double min, double max) {
  // from_chars ignores the locale, so "0.5" reads the same everywhere.
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  // Written so that a NaN bound or value can never pass.
  if (!(value >= min && value <= max)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> NumberArg::Whole(std::string_view text, std::int64_t min,
                                             std::int64_t max) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

std::string NumberArg::Quote(std::string_view text) {
  if (text.size() <= kQuoteLength) return "'" + std::string(text) + "'";
  std::size_t cut = kQuoteLength;
  // Step back over UTF-8 continuation bytes so the prefix stays readable text.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + std::string(text.substr(0, cut)) + "…'";
}

namespace {
// Six significant digits, a point whatever the locale.
std::string Short(double value) {
  char buffer[32];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}
}  // namespace

std::string NumberArg::Range(double min, double max) { return Short(min) + " ... " + Short(max); }

std::string NumberArg::RealError(std::string_view what, std::string_view text, double min,
                                 double max) {
  return std::string(what) + " in " + Range(min, max) + ", got " + Quote(text);
}

std::string NumberArg::WholeError(std::string_view what, std::string_view text, std::int64_t min,
                                  std::int64_t max) {
  return std::string(what) + " in " + std::to_string(min) + " ... " + std::to_string(max) +
         ", got " + Quote(text);
}

}  // namespace dr
