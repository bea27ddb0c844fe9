#pragma once
/// A simple polygon (either winding, not self-crossing) in the object's local
/// space, shifted by the offset. Convex outlines of up to eight points are one
/// Box2D shape; larger convex ones are cut into a fan, concave ones into
/// triangles. No points: no shape.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace dr {

class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace dr
