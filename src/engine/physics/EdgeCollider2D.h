#pragma once
/// A two-sided polyline (one Box2D edge per segment), e.g. a thin platform.
/// For terrain that bodies slide along, use ChainCollider2D.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace dr {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

}  // namespace dr
