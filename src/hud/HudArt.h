#pragma once
/// The head-up display's art, painted in code into the sprite atlas: the
/// translucent stats panel, one small icon per stat, the round faces of the
/// fly and drill buttons, the menu button's face, and the drive stick's base
/// and knob. Each is painted at the size it takes on a 1080-pixel-high screen
/// (1.5 output pixels per canvas unit), so phones see sharp edges and smaller
/// screens a clean downscale.
#include <string>

class HudArt {
 public:
  /// Adds every HUD sprite to the atlas (call before SpriteAtlas::Build);
  /// the costly pictures come from the active ArtCache when there is one.
  static void Paint();

  static inline const std::string kPanel = "hud_panel";  ///< nine-slice
  static inline const std::string kDepthIcon = "hud_icon_depth";
  static inline const std::string kLifeIcon = "hud_icon_life";
  static inline const std::string kFuelIcon = "hud_icon_fuel";
  static inline const std::string kEnergyIcon = "hud_icon_energy";
  static inline const std::string kGoldIcon = "hud_icon_gold";
  static inline const std::string kCargoIcon = "hud_icon_cargo";
  static inline const std::string kBaseIcon = "hud_icon_base";
  static inline const std::string kFlyButton = "hud_button_fly";
  static inline const std::string kDrillButton = "hud_button_drill";
  static inline const std::string kMenuButton = "hud_button_menu";  ///< nine-slice
  static inline const std::string kStickBase = "hud_stick_base";
  static inline const std::string kStickKnob = "hud_stick_knob";

  /// Painted sizes in pixels.
  static constexpr int kIconSize = 48;
  static constexpr int kButtonSize = 240;
  static constexpr int kStickBaseSize = 390;
  static constexpr int kStickKnobSize = 168;
};
