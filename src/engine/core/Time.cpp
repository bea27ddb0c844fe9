/*
 * Answers time queries from one shared state, where time and deltaTime switch to the fixed-step
 * values while inFixed is set. Real time comes from a steady clock outside that state, and the
 * date from a replaceable clock.
 */
#include "engine/core/Time.h"

#include <ctime>

namespace dr {
namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
Time::Clock& ClockFn() {
  static Time::Clock clock;
  return clock;
}
}  // namespace

Time::State& Time::S() {
  static State s;
  return s;
}

// From 131072 seconds on, neighbouring floats are 1/64 s apart, so long runs need timeAsDouble for
// fine timing.
float Time::time() { return static_cast<float>(S().inFixed ? S().fixedTime : S().time); }
double Time::timeAsDouble() { return S().inFixed ? S().fixedTime : S().time; }
float Time::deltaTime() { return S().inFixed ? kFixedDelta : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::timeScale() { return S().timeScale; }
// NaN would poison every clock and wait; treat it like a negative scale.
void Time::SetTimeScale(float scale) { S().timeScale = scale >= 0 ? scale : 0; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
uint64_t Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixed; }

double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void Time::SetClock(Clock clock) { ClockFn() = std::move(clock); }

std::chrono::system_clock::time_point Time::NowPoint() {
  // An empty clock function means the system clock is used.
  return ClockFn() ? ClockFn()() : std::chrono::system_clock::now();
}

LocalDateTime Time::Now() {
  std::time_t t = std::chrono::system_clock::to_time_t(NowPoint());
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace dr
