#include "engine/io/JsonRecord.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace dr::json_record {

void WarnNotFinite(std::string_view key) {
  DR_LOG_WARN("record field {} is not a finite number; written as null", key);
}

void WarnBadUtf8(std::string_view key) {
  DR_LOG_WARN("record field {} holds bytes that are not UTF-8; written as U+FFFD", key);
}

// The constant false lets a reader fail with a single return statement; with a null error the
// message is simply dropped.
bool Fail(JsonError* error, const std::string& path, std::string message) {
  if (error) *error = JsonError{path, std::move(message)};
  return false;
}

bool FailType(JsonError* error, const std::string& path, const char* expected, const Json& found) {
  return Fail(error, path, std::string("expected ") + expected + ", found " + found.type_name());
}

namespace {
// Bounds on what a record's text may hold before it is parsed: the parsed
// tree takes tens of bytes per value, so a file of many tiny values (or
// nesting deep enough to exhaust the stack) would cost far more memory than
// its size; and the parser keeps two growing copies of the value it is
// reading, so one huge text or number would cost four times the file. Every
// record the game writes stays far below all three.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxValues = 250'000;
constexpr std::size_t kMaxValueBytes = 1 << 20;

// Whether a byte matters to the shape check below; digits, letters and
// spaces, most of a record, do not.
constexpr std::array<bool, 256> MakeMarks() {
  std::array<bool, 256> marks{};
  for (unsigned char c : std::string_view("\0\"\\[]{},", 9)) marks[c] = true;
  return marks;
}
constexpr std::array<bool, 256> kMarks = MakeMarks();

// The first byte from `at` on that matters to the shape check. Apart so a
// fuzzer's build can leave this one loop over every byte untraced (see
// fuzz/coverage_ignore.txt): the check's own branches keep their tracing. Not
// inlined, or it would be traced as part of the check.
[[gnu::noinline]] std::size_t SkipPlainBytes(std::string_view text, std::size_t at) {
  while (at < text.size() && !kMarks[static_cast<unsigned char>(text[at])]) ++at;
  return at;
}

// The longest run of bytes in `plain` (bytes outside strings, between two
// that matter to the shape check) that is no space and no colon: a number or
// a literal. Only asked of runs longer than a value may be, which are rare.
std::size_t LongestBareValue(std::string_view plain) {
  std::size_t longest = 0, run = 0;
  for (char c : plain) {
    const bool apart = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':';
    run = apart ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

bool CheckShape(std::string_view text, JsonError* error) {
  int depth = 0;
  std::size_t values = 1;
  bool inString = false;
  bool escaped = false;
  std::size_t stringAt = 0;  // where the string being read opened
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The byte after a backslash is read whatever it is: it ends the escape.
    if (!escaped) {
      const std::size_t from = at;
      at = SkipPlainBytes(text, at);
      const bool tooLong =
          inString ? at - stringAt - 1 > kMaxValueBytes
                   : at - from > kMaxValueBytes &&
                         LongestBareValue(text.substr(from, at - from)) > kMaxValueBytes;
      if (tooLong)
        return Fail(error, "",
                    "holds a value longer than " + std::to_string(kMaxValueBytes) + " bytes");
      if (at == text.size()) break;
    }
    const char c = text[at];
    // The parser takes a NUL for the end of the text: whatever follows it
    // would pass unread, so a NUL anywhere makes the text unreadable.
    if (c == '\0') return Fail(error, "", "not valid JSON: holds a NUL byte");
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        stringAt = at;
        break;
      case '[':
      case '{':
        if (++depth > kMaxDepth)
          return Fail(error, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        ++values;
        break;
      case ']':
      case '}':
        --depth;
        break;
      case ',':
        ++values;
        break;
      default:
        break;
    }
    if (values > kMaxValues)
      return Fail(error, "", "holds more than " + std::to_string(kMaxValues) + " values");
  }
  return true;
}
}  // namespace

std::optional<Json> Parse(std::string_view text, JsonError* error) {
  if (!CheckShape(text, error)) return std::nullopt;
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string message = e.what();
    if (auto end = message.find("] "); message.starts_with("[json.") && end != std::string::npos) {
      message.erase(0, end + 2);
    }
    Fail(error, "", "not valid JSON: " + message);
    return std::nullopt;
  }
}

}  // namespace dr::json_record
