#pragma once
/// Turns a collider's geometry, given in the collider object's local space,
/// into Box2D shapes in its body's frame. `toBody` carries the object's scale
/// and its placement relative to the body. Degenerate pieces (no area, zero
/// radius, too few distinct points) are skipped and counted, never handed to
/// Box2D, whose checks would abort.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Shape;

namespace dr {

class ShapeBuilder {
 public:
  explicit ShapeBuilder(const Affine2& toBody);
  ~ShapeBuilder();
  ShapeBuilder(const ShapeBuilder&) = delete;
  ShapeBuilder& operator=(const ShapeBuilder&) = delete;

  /// An axis-aligned box of `size` around `center`, its edges rounded by `edgeRadius`.
  void AddBox(Vector2 center, Vector2 size, float edgeRadius = 0);
  /// A circle; under non-uniform scale the radius takes the larger factor.
  void AddCircle(Vector2 center, float radius);
  /// Any simple polygon; split into convex pieces as needed.
  void AddPolygon(const std::vector<Vector2>& points);
  /// A one-sided chain; solid lies to the left of its direction (its right
  /// side faces open space). Missing ghosts continue the end segments.
  void AddChain(const std::vector<Vector2>& points, bool loop, std::optional<Vector2> prevGhost,
                std::optional<Vector2> nextGhost);
  /// A two-sided segment.
  void AddSegment(Vector2 a, Vector2 b);

  std::vector<std::unique_ptr<b2Shape>>& shapes() { return shapes_; }
  int skipped() const { return skipped_; }

 private:
  Vector2 Map(Vector2 p) const { return toBody_.ApplyVector(p) + Vector2{toBody_.tx, toBody_.ty}; }
  float LengthScale() const;
  bool Mirrored() const { return toBody_.a * toBody_.d - toBody_.b * toBody_.c < 0; }
  /// Adds the convex pieces of a polygon in body space; false if none was usable.
  bool AddConvex(const std::vector<Vector2>& bodyPoints, float radius);

  Affine2 toBody_;
  std::vector<std::unique_ptr<b2Shape>> shapes_;
  int skipped_ = 0;
};

}  // namespace dr
