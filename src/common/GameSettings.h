#pragma once
/// The player's settings, kept in the game's preferences store
/// (dr::Preferences::Main(), "prefs.json" in the data folder) beside
/// "playAudio", each under its own key as an int:
///
/// | key | range | default | what it does |
/// |---|---|---|---|
/// | musicVolume | 0 … 100 | 100 | percent of the music's volume (AudioManager) |
/// | effectsVolume | 0 … 100 | 100 | percent of the effects' volume |
/// | fullscreen | 0, 1 | 0 | the window fills the screen |
/// | uiScale | 90 … 150 | 100 | percent size of the HUD, panels and text (CanvasFit) |
/// | cameraShake | 0, 1 | 1 | the camera shakes on hits and hard landings |
/// | oreMarks | 0, 1 | 1 | each ore kind carries a shape of its own |
/// | keyDriveLeft, keyDriveRight, keyFly, keyDrill, keyDrillDown, keyMenu | a key's Input::KeyId |
/// A, D, W, Space, S, Escape | the keyboard's keys of the actions |
///
/// A stored value outside its range reads as the nearest end of it; a
/// missing one as its default. Keys: a stored number no key has gives that
/// action its default key; if two actions would then share a key, every
/// action gets its default. Set() and Bind() save the store at once.
#include <array>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/WindowControl.h"

class GameSettings {
 public:
  static constexpr const char* kMusicVolume = "musicVolume";
  static constexpr const char* kEffectsVolume = "effectsVolume";
  static constexpr const char* kFullscreen = dr::WindowControl::kFullscreenKey;
  static constexpr const char* kUiScale = "uiScale";
  static constexpr const char* kCameraShake = "cameraShake";
  static constexpr const char* kOreMarks = "oreMarks";

  /// The keyboard actions a player can bind.
  enum class Action { DriveLeft, DriveRight, Fly, Drill, DrillDown, Menu, Count };
  static constexpr int kActions = static_cast<int>(Action::Count);

  struct Range {
    const char* key;
    int min, max, fallback;
  };
  /// Every int setting above with its range and default (the keys aside).
  static const std::array<Range, 6>& Ranges();

  /// The setting `key` (one of Ranges()) as it reads now; 0 for another key.
  static int Get(const std::string& key);
  /// Stores `value` (brought into range) under `key`, saves, and applies it
  /// to what it drives (camera shake, fullscreen, the sound's volumes).
  /// False for a key that is not a setting.
  static bool Set(const std::string& key, int value);

  /// The key that does `action` now.
  static dr::KeyCode Key(Action action);
  /// Binds `key` to `action`. When another action holds that key, it takes
  /// the key `action` had, so two actions never share one. False, and
  /// nothing changes, for None and F11 (the fullscreen key).
  static bool Bind(Action action, dr::KeyCode key);
  /// Every action back to its default key.
  static void ResetKeys();
  static dr::KeyCode DefaultKey(Action action);
  /// "DriveLeft", "Fly", …: names for objects and dumps.
  static const char* ActionName(Action action);
  /// Its preferences key: "keyDriveLeft", "keyFly", ….
  static const char* ActionPrefKey(Action action);

  /// Pushes the stored settings into the platform (camera shake, fullscreen);
  /// a scene calls it when it starts.
  static void Apply();
  /// Adds the dump key "settings": every setting above as it reads now, the
  /// keys by name under "keys".
  static void RegisterDumpProvider();

 private:
  static std::array<dr::KeyCode, kActions> Keys();
  static void StoreKeys(const std::array<dr::KeyCode, kActions>& keys);
};
