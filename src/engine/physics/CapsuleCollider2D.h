#pragma once
/// A capsule filling `size` around the offset: two half-circles joined by a
/// box along `direction`. When the length is not above the width it is a
/// circle of the width's diameter. Built as two circles and a box (one
/// collider, so contacts and triggers count it once).
#include "engine/physics/Collider2D.h"

namespace dr {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  Vector2 size_{0.5f, 1.f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace dr
