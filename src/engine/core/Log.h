#pragma once
/// The game's log: spdlog to the console and, once a data folder is known, to
/// "deeprig.log" in it. Tests read what was logged through CapturedLines().
#include <spdlog/spdlog.h>

#include <cstddef>
#include <string>
#include <vector>

namespace dr {

class Log {
 public:
  /// The shared logger (created on first use, console only).
  static spdlog::logger& Get();
  /// Sends the log to the file `path` too (truncating it), instead of the
  /// file an earlier call named.
  static void AddFileSink(const std::string& path);
  /// Starts keeping every logged message (text only, without level or time).
  static void StartCapture();
  /// Messages kept since StartCapture, oldest first.
  static std::vector<std::string> CapturedLines();
  static void StopCapture();
  /// True if a captured line equals `text`.
  static bool Captured(const std::string& text);
  /// The last 64 KiB logged (formatted as in the file), oldest first, in two
  /// pieces. Safe in a signal handler: no lock, no allocation.
  static void CrashTail(const char** first, std::size_t* firstSize, const char** second,
                        std::size_t* secondSize);
  /// Quiets the console (tests and benchmarks).
  static void SetConsoleLevel(spdlog::level::level_enum level);
};

}  // namespace dr

#define DR_LOG_INFO(...) ::dr::Log::Get().info(__VA_ARGS__)
#define DR_LOG_WARN(...) ::dr::Log::Get().warn(__VA_ARGS__)
#define DR_LOG_ERROR(...) ::dr::Log::Get().error(__VA_ARGS__)
#define DR_LOG_DEBUG(...) ::dr::Log::Get().debug(__VA_ARGS__)
