#pragma once
// How far apart two bodies' solid shapes are, edge to edge, for the walkers'
// "touching" rules. Bodies can shove one another while Box2D's own contact
// between them comes and goes, so those rules measure the edges instead.

namespace dr {
class Rigidbody2D;
}

struct BodyGap {
  /// Edge to edge along each axis for the nearest pair of solid shapes:
  /// negative where the two overlap along that axis. Infinite when either
  /// body is absent or has no solid shape.
  float x;
  float y;
  /// The gap between the shapes: the larger of the two axes.
  float Apart() const { return x > y ? x : y; }

  /// This close, edge to edge, counts as touching: less than a step's walk,
  /// so a walker sees what it runs into before it presses on it.
  static constexpr float kTouch = 0.05f;

  /// By the shapes' bounding boxes: walkers and the rig do not turn, so the
  /// boxes are their shapes. Triggers (a monster's hurt box, the rig's pickup
  /// area) do not count: they reach past the bodies.
  static BodyGap Between(const dr::Rigidbody2D* a, const dr::Rigidbody2D* b);
};
