#pragma once
/// A sound held in memory: mono float samples in -1 ... 1 at 44100 or 22050 Hz.
/// Clips are made by SoundSynth at start-up and shared (read-only) between the
/// sound bank, the sources that play them and the backend's device buffers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dr {

class AudioClip {
 public:
  static constexpr int kRateHigh = 44100;
  static constexpr int kRateLow = 22050;

  /// `sampleRate` must be kRateHigh or kRateLow (asserted); samples are clamped
  /// to -1 ... 1.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t sampleCount() const { return samples_.size(); }
  /// Seconds: sampleCount / sampleRate.
  float length() const;
  /// The samples as signed 16-bit integers.
  std::vector<int16_t> ToInt16() const;
  /// Unique for the life of the process, so backends can cache per clip.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
  uint64_t id_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace dr
