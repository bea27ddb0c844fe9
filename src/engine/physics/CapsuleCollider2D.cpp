/*
 * Turns a size and direction into one circle, or two circles and a box, for the collider base to
 * build.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void CapsuleCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& out) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  // Negative sizes count as positive. The default 0.5 by 1 vertical gives radius 0.25 and half
  // 0.25, so caps reach 0.5 from the centre.
  float width = std::fabs(vertical ? size_.x : size_.y);
  float length = std::fabs(vertical ? size_.y : size_.x);
  float radius = width / 2;
  float half = length / 2 - radius;  // from the centre to each cap's centre
  if (half <= 0) {
    out.AddCircle(offset(), radius);
    return;
  }
  Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
  out.AddCircle(offset() + axis * half, radius);
  out.AddCircle(offset() - axis * half, radius);
  out.AddBox(offset(), vertical ? Vector2{width, 2 * half} : Vector2{2 * half, width});
}

}  // namespace dr
