/*
 * Plays clips on SDL_mixer channels. Open loads the library, opens the device and reads back its
 * real format; Play then converts a clip once into the shared cache, and Start hands the channel
 * the whole chunk or, for a later start, a partial one. The mixer reads those buffers in place, so
 * a channel is halted before its buffer is freed. Positions come from the performance counter, not
 * from the mixer. Update has to run regularly: it notices voices that ended, releases one-shots
 * and drops cached clips that are no longer in use.
 */
#include "engine/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlMixerLibrary.h"

namespace dr {
namespace {

/// SDL_mixer's functions, found by the first Open (nothing calls them before).
const SdlMixerLibrary* mixer = nullptr;
// Dereferences without a check, so it needs an Open that found the library. The pointer is not
// reset after that.
const SdlMixerLibrary& Mix() { return *mixer; }

constexpr int kFirstChannels = 16;
constexpr int kChannelGrowth = 16;

/// A clip in the device's format. The mixer reads `data` in place.
struct DeviceClip {
  std::weak_ptr<const AudioClip> clip;
  std::vector<Uint8> data;
  Mix_Chunk* chunk = nullptr;
  // QuickLoad_RAW only wraps data, so FreeChunk frees the chunk but not the samples. The body runs
  // before the members are destroyed, so the samples outlast the chunk.
  ~DeviceClip() {
    if (chunk) Mix().FreeChunk(chunk);
  }
};

int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerBackend::Impl {
  struct Voice {
    ClipPtr clip;
    // Points into clips. It stays valid because clip above holds the AudioClip, so PruneClips does
    // not see it expire, and because a rehash does not move what the unique_ptr owns.
    DeviceClip* device = nullptr;
    Mix_Chunk* partial = nullptr;    ///< a chunk starting past 0 (freed on restart)
    std::vector<Uint8> partialData;  ///< a looping start's rotated copy
    int channel = -1;
    float volume = 1;
    bool loop = false;
    bool playing = false;  ///< started and not stopped (may be paused)
    bool paused = false;
    bool restartOnResume = false;  ///< sought while paused: the channel was halted
    bool oneShot = false;
    double offset = 0;       ///< clip time at the last (re)start
    double accumulated = 0;  ///< seconds played since then, up to the last pause
    Uint64 resumedAt = 0;
  };

  int rate = 0, channels = 0;
  Uint16 format = 0;
  size_t frameBytes = 0;
  double ticksPerSecond = 1;
  std::vector<VoiceId> channelOwner;
  std::unordered_map<VoiceId, Voice> voices;
  std::unordered_map<uint64_t, std::unique_ptr<DeviceClip>> clips;
  VoiceId nextId = 1;

  // The order matters: channels stop first, then the chunks go, then the device closes. The last
  // call balances the SDL_InitSubSystem in Open.
  ~Impl() {
    Mix().HaltChannel(-1);
    for (auto& [id, v] : voices) FreePartial(v);
    clips.clear();
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Voice* Find(VoiceId id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
  const Voice* Find(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }

  // The index in channelOwner is the mixer's channel number. With 16 channels all owned, it asks
  // for 32 and hands out channel 16. It returns -1 if no slot is free even after growing.
  int TakeChannel(VoiceId owner) {
    auto free = std::find(channelOwner.begin(), channelOwner.end(), kNoVoice);
    if (free == channelOwner.end()) {
      int count = Mix().AllocateChannels(static_cast<int>(channelOwner.size()) + kChannelGrowth);
      channelOwner.resize(static_cast<size_t>(count), kNoVoice);
      free = std::find(channelOwner.begin(), channelOwner.end(), kNoVoice);
      if (free == channelOwner.end()) return -1;
    }
    *free = owner;
    return static_cast<int>(free - channelOwner.begin());
  }

  void FreePartial(Voice& v) {
    if (!v.partial) return;
    if (v.channel >= 0) Mix().HaltChannel(v.channel);
    Mix().FreeChunk(v.partial);
    v.partial = nullptr;
    v.partialData.clear();
  }

  // Returns the cached device version of a clip, converting it on first use from mono float
  // samples. A failure gives nullptr and is not cached, so the next Play tries again.
  DeviceClip* Convert(const ClipPtr& clip) {
    if (auto it = clips.find(clip->id()); it != clips.end()) return it->second.get();
    SDL_AudioCVT cvt;
    int needed = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), format,
                                   static_cast<Uint8>(channels), rate);
    if (needed < 0) {
      DR_LOG_WARN("Audio: clip \"{}\" can not be converted: {}", clip->name(), SDL_GetError());
      return nullptr;
    }
    auto device = std::make_unique<DeviceClip>();
    device->clip = clip;
    const size_t bytes = clip->sampleCount() * sizeof(float);
    // SDL_ConvertAudio works in place, and its intermediate steps can need len_mult times the
    // input size; len_cvt says how much of that is the result.
    device->data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(device->data.data(), clip->samples().data(), bytes);
    if (needed == 1) {
      cvt.buf = device->data.data();
      cvt.len = static_cast<int>(bytes);
      if (SDL_ConvertAudio(&cvt) < 0) {
        DR_LOG_WARN("Audio: clip \"{}\" can not be converted: {}", clip->name(), SDL_GetError());
        return nullptr;
      }
      device->data.resize(static_cast<size_t>(cvt.len_cvt));
    }
    device->chunk =
        Mix().QuickLoad_RAW(device->data.data(), static_cast<Uint32>(device->data.size()));
    if (!device->chunk) return nullptr;
    return (clips[clip->id()] = std::move(device)).get();
  }

  // Playing 2 s, pausing, and playing 3 s more gives accumulated 2 plus live 3, so 5. The pause
  // adds nothing, because resumedAt is set anew on Resume.
  double Elapsed(const Voice& v) const {
    double live = v.paused ? 0.0 : (SDL_GetPerformanceCounter() - v.resumedAt) / ticksPerSecond;
    return v.accumulated + live;
  }

  // A paused channel still counts as playing to SDL_mixer, hence the check of paused first. A loop
  // does not end by itself, so the mixer is not asked.
  bool Sounding(const Voice& v) const {
    if (!v.playing || v.paused) return false;
    return v.loop || Mix().Playing(v.channel) != 0;
  }

  /// (Re)starts the voice's clip on its channel from `seconds`.
  void Start(Voice& v, double seconds) {
    Mix().HaltChannel(v.channel);
    FreePartial(v);
    const std::vector<Uint8>& data = v.device->data;
    const size_t frames = data.size() / frameBytes;
    size_t from = std::min(frames, static_cast<size_t>(std::llround(seconds * rate)));
    // A time just short of the end can round up to the frame count, which for a loop is the same
    // point as frame 0.
    if (from >= frames) from = 0;
    Mix_Chunk* chunk = v.device->chunk;
    if (from > 0 && v.loop) {
      // Rotated so the loop point stays at the clip's own end.
      v.partialData.assign(data.begin() + from * frameBytes, data.end());
      // With 100 frames and a start at 30, the copy holds 30 to 99 and then 0 to 29; a one-off
      // would play only 30 to 99, straight from the cached data.
      v.partialData.insert(v.partialData.end(), data.begin(), data.begin() + from * frameBytes);
      chunk = v.partial =
          Mix().QuickLoad_RAW(v.partialData.data(), static_cast<Uint32>(data.size()));
    } else if (from > 0) {
      chunk = v.partial = Mix().QuickLoad_RAW(const_cast<Uint8*>(data.data()) + from * frameBytes,
                                              static_cast<Uint32>((frames - from) * frameBytes));
    }
    Mix().Volume(v.channel, ToMixVolume(v.volume));
    if (!chunk || Mix().PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0) {
      DR_LOG_WARN("Audio: clip \"{}\" did not start: {}", v.clip->name(), SDL_GetError());
      v.playing = false;
      return;
    }
    v.playing = true;
    v.paused = v.restartOnResume = false;
    // The rounded frame, not the requested time, so Position matches what is heard.
    v.offset = static_cast<double>(from) / rate;
    v.accumulated = 0;
    v.resumedAt = SDL_GetPerformanceCounter();
  }

  void Halt(Voice& v) {
    Mix().HaltChannel(v.channel);
    FreePartial(v);
    v.playing = v.paused = v.restartOnResume = false;
  }

  void Release(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    Halt(*v);
    if (v->channel >= 0) channelOwner[static_cast<size_t>(v->channel)] = kNoVoice;
    voices.erase(id);
  }

  // Halt comes first, as a partial chunk may point into the old clip's samples. Clip, loop and
  // volume are stored even when nothing starts: an empty clip, a failed conversion, no channel, or
  // a one-off start at or past the end.
  void Play(Voice& v, ClipPtr clip, bool loop, float volume, double startSeconds) {
    Halt(v);
    v.clip = std::move(clip);
    v.loop = loop;
    v.volume = std::clamp(volume, 0.f, 1.f);
    v.device = v.clip && v.clip->sampleCount() > 0 ? Convert(v.clip) : nullptr;
    if (!v.device || v.channel < 0) return;
    double at = ClipTime(*v.clip, startSeconds, loop);
    if (!loop && at >= v.clip->length()) return;
    Start(v, at);
  }

  /// Drops converted clips that nothing holds any more.
  void PruneClips() {
    for (auto it = clips.begin(); it != clips.end();) {
      if (it->second->clip.expired())
        it = clips.erase(it);
      else
        ++it;
    }
  }
};

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  if (!mixer) mixer = SdlMixerLibrary::Get(error);
  if (!mixer) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix().OpenAudio(AudioClip::kRateHigh, AUDIO_S16SYS, 2, 1024) < 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // The device may differ from the request, and conversion and offsets depend on the real values.
  // S16 stereo gives 16 / 8 * 2 = 4 bytes per frame.
  Mix().QuerySpec(&impl->rate, &impl->format, &impl->channels);
  impl->frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(impl->format) / 8 * impl->channels);
  impl->ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  impl->channelOwner.assign(static_cast<size_t>(Mix().AllocateChannels(kFirstChannels)), kNoVoice);
  DR_LOG_INFO("Audio: {} Hz, {} channels, driver {}", impl->rate, impl->channels,
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(impl)));
}

std::unique_ptr<AudioBackend> SdlMixerBackend::Create() {
  std::string error;
  if (auto backend = Open(error)) return backend;
  DR_LOG_WARN("Audio: no sound device ({}); the game plays silently", error);
  return std::make_unique<SilentAudioBackend>();
}

VoiceId SdlMixerBackend::CreateVoice() {
  VoiceId id = impl_->nextId++;
  Impl::Voice& v = impl_->voices[id];
  v.channel = impl_->TakeChannel(id);
  return id;
}

void SdlMixerBackend::ReleaseVoice(VoiceId voice) { impl_->Release(voice); }

void SdlMixerBackend::Play(VoiceId voice, ClipPtr clip, bool loop, float volume,
                           float startSeconds) {
  if (Impl::Voice* v = impl_->Find(voice))
    impl_->Play(*v, std::move(clip), loop, volume, startSeconds);
}

// The voice exists only for this sound: Update releases it once the sound has run out, Stop
// releases it earlier, and the id is dead afterwards. If the sound does not start, the voice is
// released at once and the caller gets kNoVoice.
VoiceId SdlMixerBackend::PlayOneShot(ClipPtr clip, float volume) {
  if (!clip || clip->sampleCount() == 0) return kNoVoice;
  VoiceId id = CreateVoice();
  Impl::Voice& v = impl_->voices[id];
  v.oneShot = true;
  impl_->Play(v, std::move(clip), false, volume, 0);
  if (!v.playing) {
    impl_->Release(id);
    return kNoVoice;
  }
  return id;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  if (v->oneShot)
    impl_->Release(voice);
  else
    impl_->Halt(*v);
}

void SdlMixerBackend::Pause(VoiceId voice) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v || !impl_->Sounding(*v)) return;
  // Has to be read before paused is set, since Elapsed leaves out the live part of a paused voice.
  v->accumulated = impl_->Elapsed(*v);
  v->paused = true;
  Mix().Pause(v->channel);
}

void SdlMixerBackend::Resume(VoiceId voice) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v || !v->playing || !v->paused) return;
  if (v->restartOnResume) {
    impl_->Start(*v, v->offset);
    return;
  }
  v->paused = false;
  v->resumedAt = SDL_GetPerformanceCounter();
  Mix().Resume(v->channel);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v) return;
  v->volume = std::clamp(volume, 0.f, 1.f);
  Mix().Volume(v->channel, ToMixVolume(v->volume));
}

void SdlMixerBackend::SetLoop(VoiceId voice, bool loop) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v || v->loop == loop) return;
  if (!v->playing) {
    v->loop = loop;
    return;
  }
  // The mixer fixes the loop count at the start: go on from here in the new mode.
  float at = Position(voice);
  bool paused = v->paused;
  v->loop = loop;
  if (paused) {
    Seek(voice, at);
  } else {
    impl_->Start(*v, at);
  }
}

void SdlMixerBackend::Seek(VoiceId voice, float seconds) {
  Impl::Voice* v = impl_->Find(voice);
  if (!v || !v->playing || !v->clip) return;
  double at = ClipTime(*v->clip, seconds, v->loop);
  if (v->paused) {
    // Started again on Resume; a halted channel holds nothing meanwhile.
    Mix().HaltChannel(v->channel);
    impl_->FreePartial(*v);
    v->offset = at;
    v->accumulated = 0;
    v->restartOnResume = true;
    return;
  }
  if (!v->loop && at >= v->clip->length()) {
    impl_->Halt(*v);
    return;
  }
  impl_->Start(*v, at);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  return v && impl_->Sounding(*v);
}

bool SdlMixerBackend::IsPaused(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  return v && v->playing && v->paused;
}

float SdlMixerBackend::Position(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  if (!v || !v->playing || !v->clip) return 0.f;
  if (!v->paused && !v->loop && !Mix().Playing(v->channel)) return 0.f;
  return static_cast<float>(ClipTime(*v->clip, v->offset + impl_->Elapsed(*v), v->loop));
}

float SdlMixerBackend::Volume(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  return v ? v->volume : 0.f;
}

int SdlMixerBackend::PlayingVoiceCount() const {
  int n = 0;
  for (const auto& [id, v] : impl_->voices) n += impl_->Sounding(v) ? 1 : 0;
  return n;
}

void SdlMixerBackend::Update(float /*unscaledDelta*/) {
  std::vector<VoiceId> finished;
  for (auto& [id, v] : impl_->voices) {
    // Paused voices are skipped even if their channel is silent: a seek while paused halts it, and
    // Resume has still to start it.
    if (!v.playing || v.paused || v.loop || Mix().Playing(v.channel)) continue;
    if (v.oneShot)
      finished.push_back(id);
    else
      impl_->Halt(v);
  }
  // Released after the loop, since Release erases from the map being walked. Pruning comes last,
  // so clips held only by those voices go in the same call.
  for (VoiceId id : finished) impl_->Release(id);
  impl_->PruneClips();
}

int SdlMixerBackend::DeviceRate() const { return impl_->rate; }
int SdlMixerBackend::DeviceChannels() const { return impl_->channels; }
size_t SdlMixerBackend::CachedClipCount() const { return impl_->clips.size(); }

// For 100 frames of 4 bytes started at 30, a loop gives 400 and a one-off 280.
size_t SdlMixerBackend::ChannelBytes(VoiceId voice) const {
  const Impl::Voice* v = impl_->Find(voice);
  if (!v || v->channel < 0 || !Mix().Playing(v->channel)) return 0;
  Mix_Chunk* chunk = Mix().GetChunk(v->channel);
  return chunk ? chunk->alen : 0;
}

}  // namespace dr
