#pragma once
/// The game's command line (CLI11). Parsing never exits the process: it returns
/// either options to run with, or an exit status with the text to print
/// (help and version on stdout with status 0; a bad option on stderr with 2).
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/AppOptions.h"

namespace dr {

struct CommandLineResult {
  AppOptions options;
  /// Set when the program should stop now with this status.
  std::optional<int> exitCode;
  std::string out;  ///< text for stdout
  std::string err;  ///< text for stderr
};

class CommandLine {
 public:
  static constexpr int kUsageError = 2;

  /// Parses argv (argv[0] is the program). `version` is printed by --version
  /// as "deeprig <version>".
  static CommandLineResult Parse(int argc, const char* const* argv, std::string_view version);
  /// Parses "WxH" with both sides in 1 ... 16384; nullopt otherwise.
  static std::optional<Vector2Int> ParseSize(std::string_view text);
};

}  // namespace dr
