/*
 * Turns a component's play, pause and volume calls into calls on voices of the current backend.
 * One long-lived voice, created by the first Play, carries the main clip, while one-shots get
 * voices of their own that are tracked in a list. Both are stored with the backend generation that
 * made them, so after a swap the old ids count as gone and the source reads as stopped. Loop,
 * volume and mute live in the source, and the next Play hands them to the new backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dr {

VoiceId AudioSource::CurrentVoice() const {
  // A fresh silent backend numbers its voices from 1 again, so an id kept across a swap could name
  // another source's voice.
  return voiceGeneration_ == Audio::Generation() ? voice_ : kNoVoice;
}

VoiceId AudioSource::Voice() {
  if (CurrentVoice() == kNoVoice) {
    voice_ = Audio::Backend().CreateVoice();
    voiceGeneration_ = Audio::Generation();
  }
  return voice_;
}

// A scale above 1 can lift a quiet source, but the product is capped: 0.8 at scale 2 gives 1, not
// 1.6.
float AudioSource::Loudness(float scale) const {
  return mute_ ? 0.f : std::clamp(volume_ * scale, 0.f, 1.f);
}

void AudioSource::SetClip(ClipPtr clip) {
  if (clip == clip_) return;
  // Stop also ends the one-shots and clears the start time, so call SetTime after SetClip, not
  // before.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (VoiceId v = CurrentVoice()) Audio::Backend().SetLoop(v, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  AudioBackend& backend = Audio::Backend();
  if (VoiceId v = CurrentVoice()) backend.SetVolume(v, Loudness());
  // Must run before the loop, as it drops ids that belong to a replaced backend.
  ForgetFinishedOneShots();
  for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, Loudness(shot.scale));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    DR_LOG_WARN("AudioSource on \"{}\": can not play while disabled or inactive", name());
    return;
  }
  if (!clip_) return;
  Audio::Backend().Play(Voice(), clip_, loop_, Loudness(), startAt_);
  // The start time serves one Play; the next begins at 0 again.
  startAt_ = 0.f;
}

void AudioSource::Pause() {
  if (VoiceId v = CurrentVoice()) Audio::Backend().Pause(v);
}

void AudioSource::UnPause() {
  if (VoiceId v = CurrentVoice()) Audio::Backend().Resume(v);
}

void AudioSource::Stop() {
  if (VoiceId v = CurrentVoice()) Audio::Backend().Stop(v);
  startAt_ = 0.f;
  StopOneShots();
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    DR_LOG_WARN("AudioSource on \"{}\": can not play while disabled or inactive", name());
    return;
  }
  // Besides pruning the list, this brings oneShotGeneration_ up to date, so the id added below is
  // stored under the right backend.
  ForgetFinishedOneShots();
  VoiceId v = Audio::Backend().PlayOneShot(std::move(clip), Loudness(volumeScale));
  if (v != kNoVoice) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  VoiceId v = CurrentVoice();
  return v != kNoVoice && Audio::Backend().IsPlaying(v);
}

float AudioSource::time() const {
  VoiceId v = CurrentVoice();
  AudioBackend& backend = Audio::Backend();
  // A paused voice does not count as playing but still has a position, hence both tests.
  if (v != kNoVoice && (backend.IsPlaying(v) || backend.IsPaused(v))) return backend.Position(v);
  return startAt_;
}

void AudioSource::SetTime(float seconds) {
  VoiceId v = CurrentVoice();
  AudioBackend& backend = Audio::Backend();
  if (v != kNoVoice && (backend.IsPlaying(v) || backend.IsPaused(v))) {
    backend.Seek(v, seconds);
    return;
  }
  // Without a clip the end is 0, so any start time set now becomes 0.
  float end = clip_ ? clip_->length() : 0.f;
  startAt_ = std::clamp(seconds, 0.f, end);
}

float AudioSource::ClipLength() const { return clip_ ? clip_->length() : 0.f; }

int AudioSource::OneShotsPlaying() const {
  // A const method can not clear the stale list, so it counts it as empty.
  if (oneShotGeneration_ != Audio::Generation()) return 0;
  AudioBackend& backend = Audio::Backend();
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) {
    return backend.IsPlaying(s.voice);
  }));
}

void AudioSource::ForgetFinishedOneShots() {
  if (oneShotGeneration_ != Audio::Generation()) {
    oneShots_.clear();
    oneShotGeneration_ = Audio::Generation();
  }
  AudioBackend& backend = Audio::Backend();
  std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
}

void AudioSource::StopOneShots() {
  ForgetFinishedOneShots();
  for (const OneShot& shot : oneShots_) Audio::Backend().Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // One-shots sound on separate voices, which releasing the main voice would not silence.
  StopOneShots();
  if (VoiceId v = CurrentVoice()) Audio::Backend().ReleaseVoice(v);
  voice_ = kNoVoice;
}

}  // namespace dr
