#pragma once
/// The main camera's follower: every frame it eases the camera toward the
/// rig in both directions (damped by CameraSettings::followTime, never
/// trailing more than maxLagX / maxLagY) and keeps the view inside the part
/// of the world that is drawn:
///   - across, the world's columns (0 … worldWidth);
///   - down, the confining box: the object UpdateCamera moves (its y is
///     10 rows over the rig's row, below which the world keeps its bands),
///     boxHeight rows high, open upward once it reaches the sky;
///   - and the unbroken run of drawn rows around the rig (DrawnRows), so a
///     band still being read or painted never shows as a blank strip.
/// The camera's `confine` gets the same rectangle, so the shake plays on top
/// without pushing the view past it.
///
/// Sits on the camera's own object, which must not be a child of the box.
/// The zoom follows the window's shape (Start and every frame): the camera
/// shows settings.rowsInView rows, or more in a window taller than wide so
/// it keeps settings.minColumnsInView columns (CameraSettings::RowsFor); the
/// backdrop camera under it shows the same, and the world's reach
/// (MapManger::lookReach), the box's and boxHeight grow to match.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "vehicle/CameraSettings.h"

namespace dr {
class Camera;
}
class DrawnRows;

class CameraFollow : public dr::Behaviour {
 public:
  CameraSettings settings;
  dr::Ref<dr::GameObject> box;
  float boxHeight = 20;
  float worldWidth = 40;

  void Start() override;
  void LateUpdate() override;

  /// Jumps onto the rig in the next frame instead of easing there.
  void Snap() { snap_ = true; }

  /// One frame of following: `from` eased toward `target` over `dt` seconds,
  /// then pulled to within the settings' lag of it.
  static dr::Vector2 Follow(dr::Vector2 from, dr::Vector2 target, float dt,
                            const CameraSettings& settings);
  /// The world rectangle the view must stay in (see the class comment); its
  /// top is far up when the sky is in reach. `drawn` may be null (no world).
  static dr::Rect ViewBounds(float boxBottom, float boxHeight, float worldWidth,
                             const DrawnRows* drawn, float rigY, float halfHeight);
  /// Adds the dump keys "camera" ({x, y, halfWidth, halfHeight} of the main
  /// view, shake included) and "bands" (bands whose rows are all drawn).
  static void RegisterDumpProviders();

 private:
  void Zoom();

  dr::Camera* camera_ = nullptr;
  dr::Vector2 position_;
  bool snap_ = true;
};
