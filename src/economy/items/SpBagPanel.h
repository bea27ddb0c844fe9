#pragma once
/// The item bag as the game scene mounts it: the HUD button "OpenItems"
/// (道具) in the bottom row beside the stick, which shows or hides the bag,
/// and the hidden bag "SpBag" standing on that button: one row "Sp_<id>" per
/// owned item, the row's button "Toggle" opening its action group with "Use"
/// (使用), and "Close" (关闭). The bag keeps left of the screen's middle,
/// where the rig is: a bomb is dropped and the rig must get away while the
/// bag may still be open.
#include "engine/core/Math.h"

namespace dr {
class Transform;
}
class SpBag;

class SpBagPanel {
 public:
  static constexpr const char* kOpen = "OpenItems";
  static constexpr const char* kPanel = "SpBag";
  static constexpr const char* kRowTemplate = "SpItem";
  static constexpr const char* kToggle = "Toggle";
  static constexpr const char* kUse = "Use";
  static constexpr const char* kClose = "Close";
  static constexpr int kSortingOrder = 30;
  /// Anchored at the bottom-left corner, right of the stick.
  static constexpr dr::Vector2 kOpenPosition{296, -16};
  static constexpr dr::Vector2 kOpenSize{100, 96};

  /// Registers the row template kRowTemplate (again: replaces it).
  static void RegisterTemplates();
  /// Builds the HUD button and the hidden bag under `hud`.
  static SpBag* Mount(dr::Transform* hud);
};
