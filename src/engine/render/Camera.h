#pragma once
/// An orthographic camera in world units. orthographicSize is half the view
/// height in world units, so a world unit covers viewportHeight / (2 * size)
/// output pixels (16 at zoom 1: OrthographicSizeFor(720) = 22.5). Cameras draw
/// in depth order, lower first: the backdrop camera (Background layer only,
/// clearing to its colour) below the main camera (the other layers).
#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace dr {

class Camera : public Behaviour {
 public:
  static constexpr float kPixelsPerUnit = 16.f;

  float orthographicSize = 22.5f;
  Color backgroundColor = Color::Black();
  /// Fill the viewport with backgroundColor before drawing.
  bool clearBackground = true;
  float depth = 0;
  /// Normalised viewport on the output: x, y from the top-left, w, h in 0…1.
  Rect rect{0, 0, 1, 1};
  /// Bit i set: renderers on sorting layer id i are drawn.
  uint32_t cullingMask = 0xFFFFFFFFu;
  /// Added to the transform's position (camera shake).
  Vector2 shakeOffset;
  /// When set, the view (shake included) stays inside this world rectangle
  /// (x, y its min corner): the centre is clamped per axis, and on an axis
  /// where the view is larger than the rectangle it is centred on it.
  std::optional<Rect> confine;

  /// The centre a view of `halfExtents` may take near `desired` inside `bounds`.
  static Vector2 Confine(Vector2 desired, Vector2 halfExtents, const Rect& bounds);

  /// The camera tagged "MainCamera" that is active and enabled, else the
  /// active camera of highest depth, else nullptr.
  static Camera* main();
  /// The orthographic size that shows `zoom` * 16 pixels per unit on a
  /// `screenHeight`-pixel output.
  static float OrthographicSizeFor(int screenHeight, float zoom = 1.f) {
    return screenHeight / (2.f * kPixelsPerUnit * zoom);
  }
  /// The output size drawing maps to: the device's, or 1280x720 without one.
  static Vector2Int ScreenSize();

  /// The mapping on an output of `screen` pixels.
  ViewMapping Mapping(Vector2Int screen) const;
  ViewMapping Mapping() const { return Mapping(ScreenSize()); }
  /// World point → output pixels (origin top-left, y down); z is kept.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Output pixels → world point (z is kept).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// The world rectangle in view.
  Rect ViewRect() const { return Mapping().WorldView(); }
  bool Draws(int sortingLayer) const {
    return sortingLayer >= 0 && sortingLayer < 32 && (cullingMask >> sortingLayer & 1u);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace dr
