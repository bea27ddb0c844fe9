#pragma once
/// The audio backend over SDL_mixer: one mixer channel per voice (sources keep
/// theirs, one-shots take a free one, and the channel count grows when all are
/// busy), clips converted once to the device's format and kept until no one
/// holds the clip. Positions are the device-independent time since the voice
/// started (SDL's performance counter, paused time left out); a looping voice
/// wraps at the clip's length. Pause and resume map to Mix_Pause and Mix_Resume,
/// loops to Mix_PlayChannel's -1, volume 0 ... 1 to the channel's 0 ... 128.
/// A start or seek past 0 plays from that point: a looping voice plays a copy
/// of the clip rotated to start there, so its loop stays seamless.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace dr {

class SdlMixerBackend : public AudioBackend {
 public:
  /// The mixer on the default device or, if it can not open (no sound card,
  /// SDL_AUDIODRIVER unusable), a SilentAudioBackend after a log line.
  static std::unique_ptr<AudioBackend> Create();
  /// Opens the default device; nullptr with `error` set if it can not.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);

  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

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
  std::string Name() const override { return "sdl-mixer"; }

  /// The opened device: samples per second and output channels.
  int DeviceRate() const;
  int DeviceChannels() const;
  /// Clips converted and held for the device.
  size_t CachedClipCount() const;
  /// Bytes of one pass of what the voice's channel plays (0 if silent): a loop
  /// started past 0 still plays the whole clip, a one-off only the rest.
  size_t ChannelBytes(VoiceId voice) const;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace dr
