#pragma once
/// The crash path. Once installed, a fatal signal (SIGSEGV, SIGBUS, SIGFPE,
/// SIGILL, SIGABRT) or an exception nothing caught writes, before the process
/// ends, into the data folder's crash/ folder:
///   crash.txt         what ended the run, and where the rest is
///   log-tail.txt      the log's last 64 KiB (Log::CrashTail)
///   replay-tail.txt   the session's lines not yet handed to the ring's writer
/// The signal path uses only async-signal-safe calls (open, write, close,
/// mkdir) on paths and buffers prepared at install time; it then lets the
/// signal end the process as it would have.
///
/// The next start (Collect) moves the ring that run left (replay/) to
/// crash/replay/, joins it with the tail into crash/replay.txt (a script
/// --replay-check plays), logs where all of it is and leaves one notice for
/// the game to show as a tip (CrashNotice). A crash already reported is not
/// reported again.
#include <string>

namespace dr {

class CrashGuard {
 public:
  static constexpr const char* kFolder = "crash";
  static constexpr const char* kReportFile = "crash.txt";
  static constexpr const char* kSeenFile = "crash-reported.txt";
  /// The tip's text; the folder's path follows it.
  static constexpr const char* kNotice = "上次运行意外中止，日志和回放已保存在：";

  /// Prepares the paths under `dataFolder` and installs the handlers.
  static void Install(const std::string& dataFolder);
  /// Puts the handlers back as they were (tests).
  static void Uninstall();
  /// At a start, before the new ring replaces the old: gathers what a crashed
  /// run left. True if there was a crash to report.
  static bool Collect(const std::string& dataFolder, const std::string& ringFolder);

  /// Writes the crash files now for `what` (the terminate handler and tests;
  /// the signal handler calls it too).
  static void WriteNow(const char* what);
};

}  // namespace dr
