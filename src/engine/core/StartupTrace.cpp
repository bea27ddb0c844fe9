#include "engine/core/StartupTrace.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace dr {
namespace {

struct Trace {
  bool on = false;
  long long origin = 0;  ///< ns; 0 until the first mark when none was given
  std::vector<std::pair<const char*, long long>> marks;
};

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

/// The environment decides once, before main runs anything that marks.
Trace FromEnvironment() {
  Trace t;
  const char* value = std::getenv("DEEPRIG_STARTUP_TRACE");
  if (!value || !*value) return t;
  t.on = true;
  char* end = nullptr;
  errno = 0;
  long long origin = std::strtoll(value, &end, 10);
  // Only a plausible clock reading (not "1", not a time still to come) is an origin.
  if (errno == 0 && end && *end == '\0' && origin > 1'000'000 && origin <= NowNs())
    t.origin = origin;
  t.marks.reserve(32);
  return t;
}

Trace& State() {
  static Trace trace = FromEnvironment();
  return trace;
}

// Reading the environment during static start-up puts the first mark as
// close to the program's load as the trace can get.
const bool kLoaded = [] {
  StartupTrace::Mark("loaded");
  return true;
}();

}  // namespace

void StartupTrace::Mark(const char* stage) {
  Trace& t = State();
  if (!t.on) return;
  const long long now = NowNs();
  if (t.origin == 0) t.origin = now;
  t.marks.emplace_back(stage, now);
}

std::vector<std::pair<std::string, double>> StartupTrace::Stages() {
  std::vector<std::pair<std::string, double>> out;
  const Trace& t = State();
  for (const auto& [stage, ns] : t.marks) out.emplace_back(stage, (ns - t.origin) / 1e6);
  return out;
}

void StartupTrace::Report() {
  for (const auto& [stage, ms] : Stages())
    std::fprintf(stderr, "startup %s %.3f\n", stage.c_str(), ms);
  std::fflush(stderr);
}

void StartupTrace::EnableForTest(long long originNs) {
  Trace& t = State();
  t = Trace{};
  t.on = true;
  t.origin = originNs;
}

void StartupTrace::Disable() { State() = Trace{}; }

}  // namespace dr
