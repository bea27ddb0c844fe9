#pragma once
/// Sizes the head-up display to the window's short side, and lays it out for
/// a window taller than wide.
///
/// A landscape window keeps the fit every screen has (CanvasFit): 720 units
/// high, 1280 wide or more. A window taller than wide would keep 1280 units
/// across, which draws the HUD at 0.84 pixels a unit at 1080 x 2400, a third
/// smaller than the same phone held sideways shows it. There the HUD keeps
/// 720 units across the short side instead (1.5 pixels a unit at
/// 1080 x 2400, as at 2400 x 1080) in its tall layout:
///   - the top row's right group (every child anchored at the top-right
///     corner: the menu, tasks, reward and equipment buttons) drops under
///     the stats panel, kTallTopShift lower;
///   - the bottom row's middle rises over the stick, kTallBottomLift higher:
///     the children anchored at the bottom-left corner but the stick (the
///     item and door buttons) as far left, over the stick; those anchored at
///     the bottom centre (the base's function buttons, 返回基地)
///     kTallCentreShift right of the middle, clear of them;
///   - the corners (the stats, the stick, the hold buttons and what takes
///     their place at the bottom-right corner) stay where they are.
///
/// The player's interface scale (GameSettings uiScale, 90 … 150 %)
/// multiplies the HUD's size, but never past
/// the largest scale at which its layout still fits the window clear of the
/// rig's lane (HudTemplates::RigLane): a landscape HUD needs its 1280 x 720
/// units, the tall one kTallWidth units across and its two blocks above and
/// below the lane. So the HUD may grow less than the shops and dialogs do.
///
/// With `layout` off (the floating labels' canvas) only the size follows
/// the short side, uncapped: nothing on that canvas keeps a place.
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "vehicle/CameraSettings.h"

namespace dr {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace dr

class HudFit : public dr::Behaviour {
 public:
  enum class Layout { Wide, Tall };
  struct Choice {
    float scale = 1;  ///< output pixels per canvas unit
    Layout layout = Layout::Wide;
  };

  /// The tall layout's width in canvas units.
  static constexpr float kTallWidth = 720;
  /// How far the top-right group drops in the tall layout: from the top row
  /// (24 units down) to 16 units under the stats panel.
  static constexpr float kTallTopShift = 196;
  /// How far the bottom row's middle rises in the tall layout: over the
  /// stick's area and a gap.
  static constexpr float kTallBottomLift = 280;
  static constexpr float kTallCentreShift = 112;
  /// The tall layout's top block (to the top-right group's lowest edge) and
  /// bottom block (from the function buttons' top edge), in units.
  static constexpr float kTallTopBlock = 24 + kTallTopShift + 136;
  static constexpr float kTallBottomBlock = 48 + 104 + kTallBottomLift;
  /// Kept free between either block and the rig's lane.
  static constexpr float kLaneGap = 16;

  /// Frames the rig's lane (the view's rows in the window's shape).
  CameraSettings camera;
  /// Off: the size only, uncapped, and no child is moved (see above).
  bool layout = true;

  /// Whether the layout fits a canvas of `canvas` units clear of the lane.
  static bool Fits(dr::Vector2 canvas, Layout layout, const CameraSettings& camera);
  /// The HUD's scale and layout in a window of `screen` pixels (see above).
  static Choice Choose(dr::Vector2Int screen, float uiScale, const CameraSettings& camera,
                       bool withLayout = true);
  /// Where a child anchored at `anchor` (a point) goes in `layout`, relative
  /// to its landscape place; `pinned` children stay.
  static dr::Vector2 ShiftFor(dr::Vector2 anchor, Layout layout, bool pinned);

  /// Adds a canvas with this fit to `root` and returns the canvas.
  static dr::ui::Canvas* Make(dr::GameObject& root, const CameraSettings& camera,
                              bool withLayout = true);

  /// `child` of the HUD stays where it was built in every layout.
  void Pin(dr::GameObject& child);
  Layout current() const { return current_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Fit();
  void Reflow();

  Layout current_ = Layout::Wide;
  std::vector<dr::Ref<dr::GameObject>> pinned_;
  /// Each moved child and how far it stands from its landscape place.
  std::vector<std::pair<dr::Ref<dr::ui::RectTransform>, dr::Vector2>> moved_;
};
