/*
 * Supplies one box to the collider base; setters store the value first, because ShapeChanged may
 * rebuild from it immediately.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& out) const {
  out.AddBox(offset(), size_, edgeRadius_);
}

}  // namespace dr
