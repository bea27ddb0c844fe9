/*
 * Frame time adds up to a five-minute cap, so a full counter means ready, and the label, the press
 * test and the stored milliseconds all come from that one number.
 */
#include "flow/RewardCountdown.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Preferences.h"

void RewardCountdown::Tick(double seconds) {
  if (!(seconds > 0)) return;
  // Capped before rounding, so that even an infinite step gives llround a number that fits.
  const double us = std::min(seconds * 1e6, static_cast<double>(kCountdownMs) * 1000);
  sinceUs_ = std::min<int64_t>(sinceUs_ + std::llround(us), kCountdownMs * 1000);
}

std::string RewardCountdown::Label() const {
  const int64_t remainingMs = kCountdownMs - SinceMs();
  if (remainingMs <= 0) return kReadyLabel;
  const int64_t seconds = remainingMs / 1000;
  return std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
}

void RewardCountdown::SetSinceMs(int64_t ms) {
  sinceUs_ = std::clamp<int64_t>(ms, 0, kCountdownMs) * 1000;
}

void RewardCountdown::Load(const dr::Preferences& prefs) {
  SetSinceMs(prefs.GetInt(kPrefKey, static_cast<int>(kCountdownMs)));
}

void RewardCountdown::Save(dr::Preferences& prefs) const {
  prefs.SetInt(kPrefKey, static_cast<int>(SinceMs()));
  prefs.Save();
}
