/*
 * Joins consecutive points into separate segments: three points give two, and fewer than two
 * points give none.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out) const {
  for (size_t i = 1; i < points_.size(); ++i)
    out.AddSegment(points_[i - 1] + offset(), points_[i] + offset());
}

}  // namespace dr
