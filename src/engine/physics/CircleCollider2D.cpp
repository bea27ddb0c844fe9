/*
 * Supplies one circle at the offset; a changed radius takes effect through the base's rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out) const { out.AddCircle(offset(), radius_); }

}  // namespace dr
