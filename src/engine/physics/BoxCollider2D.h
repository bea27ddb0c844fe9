#pragma once
/// An axis-aligned box in the object's local space, centred on the offset.
#include "engine/physics/Collider2D.h"

namespace dr {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  /// Rounds the corners, growing the box outward by this radius (raycasts see the square box).
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  Vector2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace dr
