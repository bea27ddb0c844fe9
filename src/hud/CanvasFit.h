#pragma once
/// Keeps the whole of a screen of the game in the window, whatever its shape.
///
/// The game's screens are laid out on a 1280 × 720 canvas. A window as wide
/// as that or wider (every phone held sideways, a 16:9 monitor) keeps the
/// canvas 720 units high, and the extra width goes to the play field between
/// the corners. A narrower window (a 4:3 tablet, a desktop window dragged
/// narrow, a phone held upright) keeps the canvas 1280 units wide instead,
/// and the extra height goes between the top and bottom rows. Without that a
/// canvas 720 units high in a 4:3 window is only 960 units wide: the panels
/// built 1200 units wide lose both sides (and their Close buttons), and the
/// HUD's top and bottom rows run into each other.
///
/// The player's interface scale (GameSettings uiScale, 90 … 150 %) divides
/// the canvas's units: at 125 % the canvas is 1024 × 576 units in a
/// 1280 × 720 window, so the HUD, its buttons and every text are a quarter
/// larger, and a panel too big for that canvas shrinks to fit (ShrinkToFit).
///
/// `Make` adds the canvas with this fit to a screen's root object; the fit is
/// checked again every frame, and when a hidden screen is shown, so a resized
/// window lays out anew at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace dr {
class GameObject;
namespace ui {
class Canvas;
}
}  // namespace dr

class CanvasFit : public dr::Behaviour {
 public:
  /// The size every screen is laid out for, at 100 %.
  static constexpr dr::Vector2 kReference{1280, 720};

  /// The canvas's matchWidthOrHeight for a window of `screen` pixels and a
  /// canvas of `reference` units: 1 (keep the height) for a window at least
  /// as wide as the reference's shape, 0 (keep the width) for a narrower one.
  static float MatchFor(dr::Vector2Int screen, dr::Vector2 reference);

  /// Adds a canvas with this fit to `root` and returns the canvas.
  static dr::ui::Canvas* Make(dr::GameObject& root);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Fit();
};
