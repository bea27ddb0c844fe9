#pragma once
/// The game scene's sounds: looping music, drilling, flight, explosions and
/// the coin sound of a pickup, with one on/off switch kept in the preferences
/// under "playAudio" (1 on, 0 off; created as 1 on the first start).
///
/// Volumes: music 0.1, the effects 1, each times its setting's percent
/// (GameSettings musicVolume, effectsVolume); every source 0 while sound is off. The
/// sources are muted, not stopped, so the music and a held drill go on
/// silently. Clips are scene values set before Awake; any left empty are
/// taken from SoundBank::Main() ("music", "drill", "fly", "explosion", "coin",
/// "warning").
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class Preferences;
}

class AudioManager : public dr::Behaviour {
 public:
  bool playAudio = true;
  dr::ClipPtr bgClip;
  std::vector<dr::ClipPtr> atkOreClip;  ///< drilling sounds by index (the game uses 0)
  dr::ClipPtr flyClip;
  dr::ClipPtr boomClip;
  dr::ClipPtr coinClip;
  dr::ClipPtr warnClip;  ///< the urgent warnings (the way home)
  dr::AudioSource* bgSource = nullptr;
  dr::AudioSource* atkOreSource = nullptr;
  dr::AudioSource* flySource = nullptr;
  dr::AudioSource* boomSource = nullptr;
  dr::AudioSource* warnSource = nullptr;  ///< made on the first warning

  /// The store the switch lives in; nullptr (the default) is the game's own
  /// store, "prefs.json" in the data folder (see GamePreferences). The
  /// switch is saved on a worker (Loom job key kSaveJobKey); OnDestroy waits
  /// for a save still under way, so the store must outlive the manager.
  dr::Preferences* prefs = nullptr;
  static constexpr const char* kSaveJobKey = "prefs";

  static constexpr const char* kPrefKey = "playAudio";
  static constexpr float kMusicVolume = 0.1f;
  static constexpr float kEffectVolume = 1.f;

  /// The game's preferences store for the current data folder, loaded on
  /// first use (and again if the data folder changed).
  static dr::Preferences& GamePreferences();

  /// Registers, adds the four sources, creates "playAudio" = 1 if it is
  /// missing, and starts the music.
  void Awake() override;
  void OnDestroy() override;

  /// Toggles sound (the menu's sound button).
  void TriggerAudio();
  /// Sound on: stores 1, music back to 0.1 and effects to 1.
  void OpenAudio();
  /// Sound off: stores 0, every source (coin sounds too) to volume 0.
  void CloseAudio();
  /// Starts the looping music and applies the stored switch.
  void PlayBgAudio();
  /// Starts drilling sound `index` unless the drill already sounds; an index
  /// without a clip is ignored (logged).
  void PlayAtkOreAudio(int index);
  /// Rewinds and pauses the drilling sound.
  void StopAtkOreAudio();
  /// Starts the flight noise unless it already sounds.
  void PlayFlyAudio();
  void StopFlyAudio();
  /// Plays the explosion; a new one restarts it.
  void PlayBoomAudio();
  /// With sound on: a new source on this object plays the coin clip and is
  /// destroyed after the clip's length, so quick pickups overlap.
  void PlayCoinAudio();
  /// With sound on: plays the warning clip; a new warning restarts it.
  void PlayWarningAudio();
  /// Waits `time` seconds of scaled game time, then runs `callback` if given.
  dr::Routine AudioPlayFinished(float time, std::function<void()> callback = {});

  /// The music's and the effects' volume with sound on: kMusicVolume and
  /// kEffectVolume times their settings' percent.
  static float MusicVolume();
  static float EffectVolume();
  /// With sound on, every source to the volume its setting gives (the
  /// settings' sliders call it); with sound off nothing changes.
  void ApplyVolumes();

  /// Coin sources still alive.
  std::vector<dr::AudioSource*> CoinSources() const;

 private:
  dr::Preferences& Store();
  void SaveSwitch(int value);
  dr::AudioSource* AddSource();
  void TakeMissingClipsFromBank();

  std::vector<dr::Ref<dr::AudioSource>> coinSources_;
  /// Saves of the switch handed to workers and not finished yet.
  std::shared_ptr<std::atomic<int>> savesUnderWay_ = std::make_shared<std::atomic<int>>(0);
};
