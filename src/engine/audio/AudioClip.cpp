/*
 * Owns a clip's samples, brings them into range once at construction, and derives the length and
 * 16-bit form from them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

namespace dr {
namespace {
// Atomic, so clips built on different threads still get different ids.
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      id_(nextClipId++) {
  assert(sampleRate_ == kRateHigh || sampleRate_ == kRateLow);
  // A NaN from a bad parameter set would poison the mixer; silence it instead.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

std::vector<int16_t> AudioClip::ToInt16() const {
  std::vector<int16_t> out(samples_.size());
  // The constructor's clamp keeps this within 16 bits: -1 gives -32767 and 0.5 gives 16384.
  for (size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(samples_[i] * 32767.f));
  return out;
}

}  // namespace dr
