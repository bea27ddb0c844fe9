#pragma once
/// The overlay's art, painted in code into the sprite atlas: rounded panels
/// for tips, warning tips and dialogs (nine-slice, so they stretch to any
/// size with crisp corners), the dialog's two buttons and the warning sign.
#include <string>

class MessageArt {
 public:
  /// Adds every overlay sprite to the atlas (call before SpriteAtlas::Build).
  static void Paint();

  static inline const std::string kTipPanel = "ui_tip_panel";
  static inline const std::string kWarnPanel = "ui_warn_panel";
  static inline const std::string kDialogPanel = "ui_dialog_panel";
  static inline const std::string kYesButton = "ui_button_yes";
  static inline const std::string kNoButton = "ui_button_no";
  static inline const std::string kWarnIcon = "ui_warn_icon";
};
