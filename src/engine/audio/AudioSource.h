#pragma once
/// A component that plays clips through the current audio backend.
///
/// - Play() starts the clip from the beginning (restarting it if it plays),
///   or from the time set with SetTime while the source was not playing.
/// - Pause() holds the position; UnPause() goes on from it. Stop() rewinds.
/// - isPlaying() is true while the clip sounds: false when paused, stopped or
///   when a non-looping clip has reached its end (time() then reads 0).
/// - volume (0 ... 1) and mute act at once, also on one-shots still playing;
///   a muted source keeps playing silently.
/// - PlayOneShot(clip, scale) plays a clip once beside whatever the source
///   plays, at volume * scale; several overlap. They do not count in
///   isPlaying() or time(); Stop(), disabling and destroying end them.
/// - playOnAwake: the clip starts whenever the source becomes active and
///   enabled (once its values are set, for a template). Disabling stops it.
/// - Play() on a disabled or inactive source is refused with a log line.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace dr {

class AudioSource : public Component {
 public:
  const ClipPtr& clip() const { return clip_; }
  /// A different clip stops the source.
  void SetClip(ClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  /// Clamped to 0 ... 1.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  bool playOnAwake = true;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(ClipPtr clip, float volumeScale = 1.f);

  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  /// Moves a playing or paused clip; on a stopped source, where the next Play starts.
  void SetTime(float seconds);
  /// The clip's length in seconds (0 without a clip).
  float ClipLength() const;
  /// One-shots of this source still sounding.
  int OneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  /// The voice on the current backend, made on first use.
  VoiceId Voice();
  /// The voice if it belongs to the current backend, else kNoVoice.
  VoiceId CurrentVoice() const;
  float Loudness(float scale = 1.f) const;
  void ApplyVolume();
  void ForgetFinishedOneShots();
  void StopOneShots();

  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.f;
  bool mute_ = false;
  float startAt_ = 0.f;  ///< where the next Play starts (SetTime while stopped)
  VoiceId voice_ = kNoVoice;
  uint64_t voiceGeneration_ = 0;
  std::vector<OneShot> oneShots_;
  uint64_t oneShotGeneration_ = 0;
};

}  // namespace dr
