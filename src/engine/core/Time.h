#pragma once
/// Game clocks. Scaled time drives the game; the fixed step is 0.02 s of scaled
/// time; real time is wall-clock seconds since start. The local date and time
/// comes through a clock tests can replace.
#include <chrono>
#include <cstdint>
#include <functional>

namespace dr {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Time {
 public:
  /// Scaled seconds since start (during a fixed step: the fixed step's time).
  static float time();
  static double timeAsDouble();
  /// Scaled seconds of this frame (during a fixed step: fixedDeltaTime).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedTime();
  static float fixedDeltaTime() { return kFixedDelta; }
  static float timeScale();
  /// Negative or NaN scales count as 0 (time stands still).
  static void SetTimeScale(float scale);
  /// Unscaled seconds since start.
  static float unscaledTime();
  /// Wall-clock seconds since the process started.
  static double realtimeSinceStartup();
  static uint64_t frameCount();
  static bool inFixedTimeStep();

  using Clock = std::function<std::chrono::system_clock::time_point()>;
  /// Replaces the wall clock used by Now() (nullptr: the system clock).
  static void SetClock(Clock clock);
  static std::chrono::system_clock::time_point NowPoint();
  /// The local date and time of NowPoint().
  static LocalDateTime Now();

  static constexpr float kFixedDelta = 0.02f;
  static constexpr float kMaxDelta = 1.f / 3.f;

 private:
  friend class Engine;
  struct State {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDelta = 0, timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixed = false;
  };
  static State& S();
};

}  // namespace dr
