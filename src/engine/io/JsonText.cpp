#include "engine/io/JsonText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace dr::json_text {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at the start of `s`, or 0 if it is not
// one. Follows RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF,
// which is exactly what the reader accepts.
std::size_t Utf8SequenceLength(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return i < s.size() && byte(i) >= lo && byte(i) <= hi;
  };
  unsigned b = byte(0);
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
  if (b >= 0xE0 && b <= 0xEF) {
    unsigned lo = b == 0xE0 ? 0xA0 : 0x80;
    unsigned hi = b == 0xED ? 0x9F : 0xBF;
    return cont(1, lo, hi) && cont(2) ? 3 : 0;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    unsigned lo = b == 0xF0 ? 0x90 : 0x80;
    unsigned hi = b == 0xF4 ? 0x8F : 0xBF;
    return cont(1, lo, hi) && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

void AppendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
  }
}

// Shortest text for `value`. "-0" would read back as the integer 0, so the
// sign of zero is kept with "-0.0".
template <class F>
bool AppendShortest(std::string& out, F value) {
  if (!std::isfinite(value)) {
    out += "null";
    return false;
  }
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";
    return true;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if constexpr (std::is_same_v<F, float>) {
    // The reader parses every number as a double first. For a few floats
    // (7.038531e-26 is one) the shortest text then rounds twice and lands on
    // the neighbouring float; those get the double's text, which cannot.
    double wide = 0;
    std::from_chars(buffer, result.ptr, wide);
    if (static_cast<float>(wide) != value) {
      result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    }
  }
  out.append(buffer, result.ptr);
  return true;
}

}  // namespace

bool AppendString(std::string& out, std::string_view text) {
  bool clean = true;
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == '"' || c == '\\') {
        AppendEscape(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    std::size_t n = Utf8SequenceLength(text.substr(i));
    if (n == 0) {
      out += kReplacement;
      clean = false;
      ++i;
    } else {
      out.append(text.data() + i, n);
      i += n;
    }
  }
  out += '"';
  return clean;
}

bool AppendFloat(std::string& out, float value) { return AppendShortest(out, value); }

bool AppendDouble(std::string& out, double value) { return AppendShortest(out, value); }

void AppendInt(std::string& out, std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, std::uint64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string FormatGeneral15(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

}  // namespace dr::json_text
