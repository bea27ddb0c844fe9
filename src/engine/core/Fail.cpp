#include "engine/core/Fail.h"

#include <string_view>

#include "engine/core/Log.h"

namespace dr {

namespace {

// A build folder's absolute path is the clone's own; from "src/" on it is the
// same everywhere.
std::string_view ShortPath(std::string_view file) {
  const size_t src = file.rfind("src/");
  if (src != std::string_view::npos) return file.substr(src);
  const size_t slash = file.find_last_of("/\\");
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace

std::string FailMessage(const char* function, const char* file, int line, const char* what) {
  std::string text = function ? function : "?";
  text += " (";
  text += ShortPath(file ? file : "?");
  text += ':';
  text += std::to_string(line);
  text += "): ";
  text += what ? what : "";
  return text;
}

void LogFail(const char* function, const char* file, int line, const char* what) {
  DR_LOG_ERROR("{}", FailMessage(function, file, line, what));
}

}  // namespace dr
