#pragma once
/// The gold-coin reward's countdown: 5 minutes of play from the last reward,
/// a press accepted after 4. It counts frame time (unscaled, so it runs
/// while the game is paused, never the wall clock: a replay sees the same
/// countdown) in whole microseconds, so no rounding drifts it.
///
/// The countdown is kept in the preferences (kPrefKey: milliseconds since
/// the last reward), so neither a scene load nor a restart starts it afresh.
/// A missing key reads as a reward long ago (ready); a value outside
/// 0 … 5 minutes is clamped into it.
#include <cstdint>
#include <string>

namespace dr {
class Preferences;
}

class RewardCountdown {
 public:
  static constexpr const char* kPrefKey = "rewardSinceMs";
  static constexpr int64_t kCountdownMs = 5 * 60 * 1000;
  static constexpr int64_t kAcceptMs = 4 * 60 * 1000;
  static constexpr const char* kReadyLabel = "准备好了";

  /// Adds `seconds` of play (negative or NaN counts as none).
  void Tick(double seconds);
  /// "准备好了", or the remaining minutes and seconds as "m:s" ("4:5").
  std::string Label() const;
  bool Accepts() const { return sinceUs_ >= kAcceptMs * 1000; }
  /// A reward was granted now: the countdown starts again.
  void Restart() { sinceUs_ = 0; }
  int64_t SinceMs() const { return sinceUs_ / 1000; }
  void SetSinceMs(int64_t ms);

  void Load(const dr::Preferences& prefs);
  /// Stores the countdown and writes the preferences file.
  void Save(dr::Preferences& prefs) const;

 private:
  int64_t sinceUs_ = kCountdownMs * 1000;
};
