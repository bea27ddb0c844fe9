/*
 * Cuts a simple polygon into convex pieces. Decompose cleans the outline, rejects one with almost
 * no area and turns it counter-clockwise, since the convexity test and the ear clipping read a
 * positive cross product as a left turn. A convex outline then becomes a fan around vertex 0; any
 * other goes to EarClip. Nothing is kept between calls.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace dr {

namespace {
// Points closer than this are one point; Box2D welds at half its linear slop.
constexpr float kWeld = 0.0025f;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. The border counts as inside, so a vertex lying on an edge of a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float PolygonDecomposition::SignedArea(const Polygon& polygon) {
  double sum = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum / 2);
}

bool PolygonDecomposition::IsConvex(const Polygon& ccw) {
  const size_t n = ccw.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) <= 0) return false;
  return true;
}

PolygonDecomposition::Polygon PolygonDecomposition::Clean(const Polygon& polygon) {
  Polygon out;
  for (const Vector2& p : polygon)
    if (out.empty() || Vector2::Distance(out.back(), p) > kWeld) out.push_back(p);
  while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= kWeld) out.pop_back();
  // Drop vertices that make no turn; repeat until none is left.
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      size_t n = out.size();
      Vector2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
      // Dividing by both edge lengths leaves the sine of the turn, so the test does not depend on
      // the polygon's size. The floor keeps the divisor above zero.
      float scale = std::max(Vector2::Distance(a, b) * Vector2::Distance(b, c), 1e-12f);
      if (std::fabs(Cross(a, b, c)) / scale < 1e-5f) {
        // The next vertex slides into slot i and is passed over in this round; the changed flag
        // brings it back in the next.
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  return out;
}

std::vector<PolygonDecomposition::Polygon> PolygonDecomposition::Decompose(const Polygon& polygon,
                                                                           int maxVertices) {
  Polygon p = Clean(polygon);
  if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-6f) return {};
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (!IsConvex(p)) return EarClip(p);
  std::vector<Polygon> pieces;
  const size_t limit = static_cast<size_t>(std::max(maxVertices, 3));
  // Fan from vertex 0: each piece shares its first and last edge with its neighbours.
  for (size_t start = 1; start + 1 < p.size();) {
    // With 10 points and a limit of 8, the first piece is vertex 0 with 1 to 7, the second vertex
    // 0 with 7 to 9.
    size_t end = std::min(p.size() - 1, start + limit - 2);
    Polygon piece{p[0]};
    for (size_t i = start; i <= end; ++i) piece.push_back(p[i]);
    pieces.push_back(std::move(piece));
    start = end;
  }
  return pieces;
}

std::vector<PolygonDecomposition::Polygon> PolygonDecomposition::EarClip(const Polygon& ccw) {
  std::vector<Polygon> triangles;
  Polygon rest = ccw;
  // Every simple polygon has an ear; the guard only stops self-crossing input.
  for (size_t guard = 0; rest.size() > 3 && guard < ccw.size() * ccw.size(); ++guard) {
    const size_t n = rest.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex corner
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        blocked = InTriangle(rest[j], a, b, c);
      }
      if (blocked) continue;
      triangles.push_back({a, b, c});
      rest.erase(rest.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // The last three points form the final triangle. If a round found no ear, the larger rest is
  // left out and the triangles cut so far are returned.
  if (rest.size() == 3 && Cross(rest[0], rest[1], rest[2]) > 0) triangles.push_back(rest);
  return triangles;
}

}  // namespace dr
