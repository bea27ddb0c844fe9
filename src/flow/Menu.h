#pragma once
/// The in-game menu panel. While it is shown the game is paused (time scale
/// 0) and resumes when it is hidden, closed or torn down with its scene.
/// Every frame the sound button's label says what a tap does: "关闭音效"
/// while sound is on, "开启音效" while it is off.
///
/// The panel's buttons: "CloseMenu" hides it, "Sound" toggles sound
/// (AudioManager::TriggerAudio), "OpenSettings" shows the settings screen
/// over it (SettingsPanel), "BackToTitle" goes back to the title scene
/// through the loading overlay.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace dr

class SettingsPanel;

class Menu : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Text> audioText;
  /// The settings screen the menu opens (made by Mount).
  dr::Ref<SettingsPanel> settings;
  /// The overlay the way back to the title loads with.
  dr::Template loadScenePrb;

  static constexpr const char* kTemplate = "Menu";
  static constexpr const char* kSoundOnLabel = "关闭音效";
  static constexpr const char* kSoundOffLabel = "开启音效";
  static constexpr const char* kTitleScene = "LoginScene";
  /// Over the head-up display and its sticks, under the message overlay.
  static constexpr int kSortingOrder = 50;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Show();
  void Hide();
  /// The settings button.
  void OpenSettings();
  /// The sound button.
  void TriggerAudio();
  /// The way back to the title: GameManager::BackIndex(), or without a game
  /// manager the loading overlay loadScenePrb loading "LoginScene".
  void BackIndex();

  /// The game clock stops: GameManager::PauseGame(), or without a game
  /// manager the time scale set to 0 (and to 1 on resume) here.
  static void PauseGame();
  static void ResumeGame();
  /// Whether sound is on: the AudioManager's switch, else the stored
  /// preference ("playAudio", on when never stored).
  static bool SoundOn();

  /// Registers the panel's template kTemplate (again: replaces it). The root
  /// is the panel, stretched over its parent and hidden.
  static void RegisterTemplate();
  /// Mounts the hidden panel on its own canvas under `parent` (the game
  /// scene's HUD, or the scene root when nullptr) and, with `openButton`, the
  /// "Menu" button in the top-right corner that shows it.
  static Menu* Mount(dr::Transform* parent = nullptr, bool openButton = true);
  /// Adds the dump key "paused": true while the time scale is 0.
  static void RegisterDumpProvider();

 private:
  void RefreshLabel();
};
