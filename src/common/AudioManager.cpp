/*
 * Plays the scene's music and effects through audio sources added to its own object, and keeps the
 * sound switch in a preferences store. Awake fills missing clips and makes four sources before it
 * starts the music, because the mute path touches all four without a null check. Switching sound
 * changes volumes in place and hands the file write to a worker, which OnDestroy waits for.
 */
#include "common/AudioManager.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "common/GameSettings.h"
#include "common/Loom.h"
#include "common/SceneContext.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"

dr::Preferences& AudioManager::GamePreferences() { return dr::Preferences::Main(); }

dr::Preferences& AudioManager::Store() { return prefs ? *prefs : GamePreferences(); }

void AudioManager::SaveSwitch(int value) {
  dr::Preferences* store = &Store();
  store->SetInt(kPrefKey, value);
  // Written on a worker: a safe write waits for the disk, which can take
  // longer than a frame (a phone's flash, a busy disk). The switch is read
  // from memory meanwhile; the game waits for its workers before it ends.
  savesUnderWay_->fetch_add(1);
  // The job holds the store by raw pointer and shares ownership of the counter; it captures
  // nothing of the manager itself.
  Loom::RunAsync(
      [store, underWay = savesUnderWay_] {
        // Lowers the count on the way out even if Save throws; otherwise OnDestroy would wait
        // forever.
        struct Finished {
          std::atomic<int>& count;
          ~Finished() { count.fetch_sub(1); }
        } finished{*underWay};
        if (!store->Save()) DR_LOG_WARN("AudioManager: could not save {}", store->Path());
      },
      kSaveJobKey);
}

dr::AudioSource* AudioManager::AddSource() {
  auto* source = gameObject()->AddComponent<dr::AudioSource>();
  source->playOnAwake = false;
  return source;
}

void AudioManager::TakeMissingClipsFromBank() {
  const dr::SoundBank& bank = dr::SoundBank::Main();
  auto take = [&bank](dr::ClipPtr& clip, const char* name) {
    if (!clip && bank.Has(name)) clip = bank.Get(name);
  };
  take(bgClip, "music");
  take(flyClip, "fly");
  take(boomClip, "explosion");
  take(coinClip, "coin");
  take(warnClip, "warning");
  // Only a wholly empty list is filled; one the scene set keeps its indices.
  if (atkOreClip.empty() && bank.Has("drill")) atkOreClip.push_back(bank.Get("drill"));
}

void AudioManager::Awake() {
  SceneContext::Of(*this).audio = this;
  TakeMissingClipsFromBank();
  bgSource = AddSource();
  atkOreSource = AddSource();
  flySource = AddSource();
  boomSource = AddSource();
  if (!Store().HasKey(kPrefKey)) SaveSwitch(1);
  PlayBgAudio();
}

void AudioManager::OnDestroy() {
  // The scene's end (or a test's) may take the store or its folder away next.
  while (savesUnderWay_->load() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Any stored number but 1 counts as off, and CloseAudio then writes 0 over it: a stored 7 mutes
// the sound and becomes 0.
void AudioManager::PlayBgAudio() {
  bgSource->SetClip(bgClip);
  bgSource->SetLoop(true);
  bgSource->SetVolume(MusicVolume());
  bgSource->Play();
  int value = Store().GetInt(kPrefKey, 1);
  playAudio = value == 1;
  if (value != 1) CloseAudio();
}

void AudioManager::CloseAudio() {
  playAudio = false;
  SaveSwitch(0);
  for (dr::AudioSource* s : {bgSource, atkOreSource, flySource, boomSource}) s->SetVolume(0);
  // A coin sound already under way is silenced too: off means nothing is heard.
  for (dr::AudioSource* s : CoinSources()) s->SetVolume(0);
  if (warnSource) warnSource->SetVolume(0);
}

void AudioManager::OpenAudio() {
  // ApplyVolumes returns early while playAudio is false, so the flag is raised first.
  playAudio = true;
  SaveSwitch(1);
  ApplyVolumes();
}

// A setting of 50 gives 0.1 * 50 / 100 = 0.05.
float AudioManager::MusicVolume() {
  return kMusicVolume * static_cast<float>(GameSettings::Get(GameSettings::kMusicVolume)) / 100.f;
}

float AudioManager::EffectVolume() {
  return kEffectVolume * static_cast<float>(GameSettings::Get(GameSettings::kEffectsVolume)) /
         100.f;
}

void AudioManager::ApplyVolumes() {
  if (!playAudio) return;  // off stays silent whatever the sliders say
  bgSource->SetVolume(MusicVolume());
  const float effects = EffectVolume();
  for (dr::AudioSource* s : {atkOreSource, flySource, boomSource}) s->SetVolume(effects);
  for (dr::AudioSource* s : CoinSources()) s->SetVolume(effects);
  if (warnSource) warnSource->SetVolume(effects);
}

void AudioManager::TriggerAudio() {
  if (playAudio)
    CloseAudio();
  else
    OpenAudio();
}

// Can be called every frame while the drill is held: a sound under way is left alone, and the
// index is not looked at until it has ended or been paused.
void AudioManager::PlayAtkOreAudio(int index) {
  if (atkOreSource->isPlaying()) return;
  if (index < 0 || index >= static_cast<int>(atkOreClip.size())) {
    DR_LOG_WARN("AudioManager: no drilling sound {}", index);
    return;
  }
  atkOreSource->SetClip(atkOreClip[static_cast<size_t>(index)]);
  atkOreSource->Play();
}

void AudioManager::StopAtkOreAudio() {
  atkOreSource->SetTime(0);
  atkOreSource->Pause();
}

void AudioManager::PlayFlyAudio() {
  if (flySource->isPlaying()) return;
  flySource->SetClip(flyClip);
  flySource->Play();
}

void AudioManager::StopFlyAudio() {
  flySource->SetTime(0);
  flySource->Pause();
}

// Plays even with sound off, where CloseAudio has set its source to volume 0.
void AudioManager::PlayBoomAudio() {
  boomSource->SetClip(boomClip);
  boomSource->Play();
}

void AudioManager::PlayCoinAudio() {
  if (!playAudio || !coinClip) return;
  // References go empty once their sources are destroyed; dropping them here keeps the list from
  // growing with each pickup.
  std::erase_if(coinSources_, [](const dr::Ref<dr::AudioSource>& s) { return !s; });
  dr::AudioSource* source = AddSource();
  source->SetVolume(EffectVolume());
  source->SetClip(coinClip);
  source->Play();
  coinSources_.emplace_back(source);
  dr::Object::Destroy(source, coinClip->length());
}

void AudioManager::PlayWarningAudio() {
  if (!playAudio || !warnClip) return;
  if (!warnSource) warnSource = AddSource();
  // A source made just now has not been through ApplyVolumes yet, so its volume is set here.
  warnSource->SetVolume(EffectVolume());
  warnSource->SetClip(warnClip);
  warnSource->Play();
}

std::vector<dr::AudioSource*> AudioManager::CoinSources() const {
  std::vector<dr::AudioSource*> out;
  for (const dr::Ref<dr::AudioSource>& s : coinSources_)
    if (dr::AudioSource* source = s.Get()) out.push_back(source);
  return out;
}

// Both parameters are taken by value, so the routine keeps its own copies across the wait.
dr::Routine AudioManager::AudioPlayFinished(float time, std::function<void()> callback) {
  co_await dr::WaitForSeconds(time);
  if (callback) callback();
}
