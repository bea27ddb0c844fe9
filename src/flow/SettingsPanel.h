#pragma once
/// The settings screen 设置, opened from the title and from the in-game menu.
/// Everything it changes is kept at once through GameSettings (the
/// preferences beside "playAudio").
///
/// Objects (for scripts): the panel "SettingsPanel"; sliders "MusicVolume"
/// and "EffectsVolume" (0 … 100) and "UiScale" (90 … 150), each with a label
/// "<name>Value" showing its number; on/off buttons "Fullscreen",
/// "CameraShake" and "OreMarks" (captions 开 and 关); one button per keyboard
/// action, "Key_DriveLeft", "Key_DriveRight", "Key_Fly", "Key_Drill",
/// "Key_DrillDown", "Key_Menu", showing its key: a click waits for the next
/// key pressed (请按键), which becomes the action's key (the action that had
/// it takes the old one); Escape while waiting for another action's key, or a
/// second click, gives up. "ResetKeys" puts every key back; "Close" closes,
/// and so does the menu's key, Escape or the pad's East button when no key is awaited.
#include <array>

#include "common/GameSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class Transform;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace dr

class SettingsPanel : public dr::Behaviour {
 public:
  static constexpr const char* kName = "SettingsPanel";
  static constexpr const char* kWaitingText = "请按键";
  static constexpr const char* kOnText = "开";
  static constexpr const char* kOffText = "关";

  /// Builds the hidden screen as the last child of `parent` (a canvas's
  /// root), so it draws over its siblings and takes their taps.
  static SettingsPanel* Mount(dr::Transform* parent);

  void Show();
  void Hide();
  bool Shown() const;
  /// Waiting for the key of this action (none: Action::Count).
  GameSettings::Action Waiting() const { return waiting_; }
  /// True in a frame where the screen took a key press (a new binding or
  /// giving up), so other readers of that key leave it alone.
  static bool TookKeyThisFrame();
  /// The shown screen, if any.
  static SettingsPanel* ShownPanel();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Built by Mount.
  dr::Ref<dr::ui::Slider> music, effects, uiScale;
  dr::Ref<dr::ui::Text> musicValue, effectsValue, uiScaleValue;
  dr::Ref<dr::ui::Text> fullscreenText, shakeText, marksText;
  std::array<dr::Ref<dr::ui::Text>, GameSettings::kActions> keyTexts;

  /// The buttons' actions.
  void Toggle(const char* key);
  void StartWaiting(GameSettings::Action action);
  void ResetKeys();
  /// Shows every value as stored.
  void Refresh();

 private:
  GameSettings::Action waiting_ = GameSettings::Action::Count;
  int shownFullscreen_ = -1;  ///< the fullscreen switch as its caption shows it
};
