#pragma once
/// Where sources' sounds go: the SDL mixer on a real device, or the silent
/// backend in headless runs and tests. Both keep the same observable state per
/// voice (playing, paused, position, volume), so game logic never knows which
/// one it runs on.
///
/// A voice is one sound slot. Sources own long-lived voices (CreateVoice);
/// PlayOneShot makes a voice that plays once and frees itself at its end, so
/// several can overlap. Voice ids are never reused: asking about a released or
/// unknown voice is safe and reads as stopped. All calls come from the main loop.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace dr {

using VoiceId = uint64_t;
constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual VoiceId CreateVoice() = 0;
  /// Stops the voice and forgets it.
  virtual void ReleaseVoice(VoiceId voice) = 0;

  /// Starts `clip` on the voice from `startSeconds` (replacing what it played).
  /// An empty clip leaves the voice stopped.
  virtual void Play(VoiceId voice, ClipPtr clip, bool loop, float volume, float startSeconds) = 0;
  /// Plays `clip` once on a voice of its own; returns that voice (kNoVoice if
  /// nothing was started).
  virtual VoiceId PlayOneShot(ClipPtr clip, float volume) = 0;
  /// Stops and rewinds to 0.
  virtual void Stop(VoiceId voice) = 0;
  /// Holds the position; only a playing voice can be paused.
  virtual void Pause(VoiceId voice) = 0;
  /// Continues a paused voice from where it was held.
  virtual void Resume(VoiceId voice) = 0;
  /// 0 ... 1 (clamped).
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  /// Moves a playing or paused voice to `seconds` (wrapped for a loop,
  /// clamped to the clip otherwise).
  virtual void Seek(VoiceId voice, float seconds) = 0;

  /// Started, not paused and not yet at the end of a non-looping clip.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  /// Seconds into the clip; 0 once stopped or ended.
  virtual float Position(VoiceId voice) const = 0;
  virtual float Volume(VoiceId voice) const = 0;
  /// Voices playing right now (one-shots included).
  virtual int PlayingVoiceCount() const = 0;

  /// Once per frame with the frame's unscaled time: the silent backend moves
  /// its positions on by it; the mixer backend tidies finished voices.
  virtual void Update(float unscaledDelta) = 0;
  /// "silent" or "sdl-mixer".
  virtual std::string Name() const = 0;

 protected:
  /// `seconds` into `clip`: wrapped into the clip for a loop, clamped to it otherwise.
  static double ClipTime(const AudioClip& clip, double seconds, bool loop);
};

}  // namespace dr
