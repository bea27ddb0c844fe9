#pragma once
/// The backend of headless runs and tests: no sound, but every voice keeps
/// its state as a device would. Positions move on by the frame time handed to
/// Update (the engine's unscaled frame time, see AudioSystem), so a headless
/// run with a fixed frame time is deterministic: after k frames of dt a voice
/// started in frame 0 stands at k * dt, a loop wraps at the clip's length and a
/// non-looping voice ends there (position 0, not playing; a one-shot is freed).
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace dr {

class SilentAudioBackend : public AudioBackend {
 public:
  VoiceId CreateVoice() override;
  void ReleaseVoice(VoiceId voice) override;
  void Play(VoiceId voice, ClipPtr clip, bool loop, float volume, float startSeconds) override;
  VoiceId PlayOneShot(ClipPtr clip, float volume) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Seek(VoiceId voice, float seconds) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  float Volume(VoiceId voice) const override;
  int PlayingVoiceCount() const override;
  void Update(float unscaledDelta) override;
  std::string Name() const override { return "silent"; }

  /// Voices that exist (playing or not), one-shots included.
  size_t VoiceCount() const { return voices_.size(); }
  /// The clip a voice holds (nullptr if none).
  ClipPtr Clip(VoiceId voice) const;

 private:
  struct Voice {
    ClipPtr clip;
    double position = 0;
    float volume = 1;
    bool loop = false;
    bool playing = false;  ///< started and not ended or stopped (may be paused)
    bool paused = false;
    bool oneShot = false;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace dr
