#pragma once
/// A circle around the offset. Under non-uniform scale the larger factor applies.
#include "engine/physics/Collider2D.h"

namespace dr {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace dr
