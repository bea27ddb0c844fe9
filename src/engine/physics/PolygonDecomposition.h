#pragma once
/// Splits a simple polygon into convex pieces that Box2D can take (at most
/// eight vertices each). Convex input is cut into a fan of sub-polygons;
/// concave input is cut into triangles by ear clipping. Pure geometry.
#include <vector>

#include "engine/core/Math.h"

namespace dr {

class PolygonDecomposition {
 public:
  using Polygon = std::vector<Vector2>;

  /// Convex pieces of `polygon` (either winding), each counter-clockwise with
  /// 3…maxVertices vertices. Repeated and collinear vertices are dropped; a
  /// polygon with no area gives no pieces.
  static std::vector<Polygon> Decompose(const Polygon& polygon, int maxVertices = 8);
  /// The signed area (positive when counter-clockwise).
  static float SignedArea(const Polygon& polygon);
  /// True for a counter-clockwise polygon whose every turn is a left turn.
  static bool IsConvex(const Polygon& ccw);

 private:
  static Polygon Clean(const Polygon& polygon);
  static std::vector<Polygon> EarClip(const Polygon& ccw);
};

}  // namespace dr
