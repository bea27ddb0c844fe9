/*
 * Simulates voices as records in a map keyed by id, with no sound output. Play sets a voice's
 * state, Update moves the positions on by the frame time, and the queries read the result. A
 * paused voice keeps its `playing` flag, so callers are told it plays only when `paused` is clear
 * as well. Calls with an unknown id do nothing or report a stopped voice. One-shots are erased
 * when stopped or finished, while other voices stay until ReleaseVoice.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace dr {

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

VoiceId SilentAudioBackend::CreateVoice() {
  // Ids start at 1, which leaves 0 free for kNoVoice.
  VoiceId id = nextId_++;
  voices_.emplace(id, Voice{});
  return id;
}

void SilentAudioBackend::ReleaseVoice(VoiceId voice) { voices_.erase(voice); }

void SilentAudioBackend::Play(VoiceId voice, ClipPtr clip, bool loop, float volume,
                              float startSeconds) {
  Voice* v = Find(voice);
  if (!v) return;
  v->loop = loop;
  v->volume = std::clamp(volume, 0.f, 1.f);
  v->paused = false;
  // A set `playing` flag promises a clip that is not null and not empty; Seek and Update
  // dereference the clip on the strength of it.
  v->playing = clip && clip->sampleCount() > 0;
  v->position = v->playing ? ClipTime(*clip, startSeconds, loop) : 0;
  // Moved only now because the lines above still read `clip`.
  v->clip = std::move(clip);
  // Starting at (or past) the end of a non-looping clip plays nothing.
  if (v->playing && !loop && v->position >= v->clip->length()) {
    // ClipTime has clamped the start, so 5 s into a 2 s clip arrives here as 2 and equals the
    // length.
    v->playing = false;
    v->position = 0;
  }
}

VoiceId SilentAudioBackend::PlayOneShot(ClipPtr clip, float volume) {
  if (!clip || clip->sampleCount() == 0) return kNoVoice;
  VoiceId id = CreateVoice();
  Voice& v = voices_[id];
  v.oneShot = true;
  Play(id, std::move(clip), false, volume, 0);
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    if (v->oneShot) {
      // This destroys the record `v` points at, so nothing may use `v` afterwards.
      voices_.erase(voice);
      return;
    }
    v->playing = v->paused = false;
    v->position = 0;
  }
}

void SilentAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->playing) v->paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.f, 1.f);
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void SilentAudioBackend::Seek(VoiceId voice, float seconds) {
  // Works for a paused voice too, since pausing leaves `playing` set.
  if (Voice* v = Find(voice); v && v->playing) v->position = ClipTime(*v->clip, seconds, v->loop);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing && !v->paused;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing && v->paused;
}

float SilentAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? static_cast<float>(v->position) : 0.f;
}

float SilentAudioBackend::Volume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.f;
}

int SilentAudioBackend::PlayingVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const auto& entry) {
    return entry.second.playing && !entry.second.paused;
  }));
}

ClipPtr SilentAudioBackend::Clip(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->clip : nullptr;
}

void SilentAudioBackend::Update(float unscaledDelta) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (v.playing && !v.paused) {
      double end = v.clip->length();
      // With a 1 s clip and 0.4 s frames, a voice stands at 0.4, then 0.8, then reaches 1.2: a
      // loop wraps to about 0.2, and any other voice ends at 0.
      double t = v.position + unscaledDelta;
      if (v.loop) {
        v.position = ClipTime(*v.clip, t, true);
      } else if (t >= end) {
        v.playing = false;
        v.position = 0;
      } else {
        v.position = t;
      }
    }
    // Tested after the move, so a one-shot is freed in the frame it ends. The loop header has no
    // increment because erase already returns the next iterator.
    if (v.oneShot && !v.playing)
      it = voices_.erase(it);
    else
      ++it;
  }
}

}  // namespace dr
