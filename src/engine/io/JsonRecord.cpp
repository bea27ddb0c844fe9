/*
 * Turns JSON text into a parsed value, or into a filled-in error when the text is malformed, and
 * holds the logging and error helpers that the record templates call.
 */
#include "engine/io/JsonRecord.h"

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

std::optional<Json> Parse(std::string_view text, JsonError* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string message = e.what();
    // The prefix test keeps a "] " inside any other message from being taken for its end.
    if (auto end = message.find("] "); message.starts_with("[json.") && end != std::string::npos) {
      message.erase(0, end + 2);
    }
    Fail(error, "", "not valid JSON: " + message);
    return std::nullopt;
  }
}

}  // namespace dr::json_record
