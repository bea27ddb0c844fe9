#pragma once
/// Timestamps of the stages of one start, for finding where start-up time
/// goes. Off unless the environment variable DEEPRIG_STARTUP_TRACE is set:
/// then Mark() notes the monotonic clock (CLOCK_MONOTONIC) after each stage
/// and Report() prints one line per stage to stderr, "startup <stage> <ms>",
/// the milliseconds since the origin. The origin is the variable's value when
/// it is a monotonic time in nanoseconds (a launcher's clock just before it
/// started the process, so loading the program counts too), else the first
/// mark. Marks come from the main thread only. Costs nothing measurable when off.
#include <string>
#include <utility>
#include <vector>

namespace dr {

class StartupTrace {
 public:
  /// Notes that `stage` has just ended (a no-op when off). `stage` must be
  /// a string literal or otherwise outlive the trace.
  static void Mark(const char* stage);
  /// Prints the stages noted so far (nothing when off).
  static void Report();

  /// For tests: the lines Report() would print, and turning the trace on
  /// with a given origin (nanoseconds, 0 for "the first mark").
  static std::vector<std::pair<std::string, double>> Stages();
  static void EnableForTest(long long originNs);
  static void Disable();
};

}  // namespace dr
