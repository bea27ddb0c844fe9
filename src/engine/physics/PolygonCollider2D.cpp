/*
 * Keeps an outline of local points and, when shapes are built, hands the builder a copy shifted by
 * the collider's offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& out) const {
  if (points_.empty()) return;
  std::vector<Vector2> shifted;
  for (const Vector2& p : points_) shifted.push_back(p + offset());
  out.AddPolygon(shifted);
}

}  // namespace dr
