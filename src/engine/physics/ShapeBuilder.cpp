/*
 * Maps collider geometry into the body's frame and collects the finished Box2D shapes in shapes_.
 * Sizes and distances are checked after the scale is applied, because scale can collapse a shape
 * that was sound in local space. Boxes and polygons go through AddConvex and may yield several
 * shapes; circles, chains and segments yield at most one. An input that yields none raises
 * skipped_ by one.
 */
#include "engine/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PolygonDecomposition.h"

namespace dr {

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// Box2D refuses chain vertices closer than its linear slop.
std::vector<Vector2> WeldChain(const std::vector<Vector2>& points, bool loop) {
  // Points are compared with the last one kept, not with their direct predecessor, so a run of
  // tiny steps still leaves a point once it has gone far enough.
  std::vector<Vector2> out;
  for (const Vector2& p : points)
    if (out.empty() || Vector2::Distance(out.back(), p) > b2_linearSlop * 1.5f) out.push_back(p);
  // A loop also has an edge from its last point to its first, so those two need the same gap.
  if (loop)
    while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= b2_linearSlop * 1.5f)
      out.pop_back();
  return out;
}
}  // namespace

ShapeBuilder::ShapeBuilder(const Affine2& toBody) : toBody_(toBody) {}
// Defined here because deleting through unique_ptr needs the full b2Shape type, which the header
// only forward-declares.
ShapeBuilder::~ShapeBuilder() = default;

// The hypotenuse drops signs, so a mirrored scale still gives a positive length: a = -2, d = 3 and
// b = c = 0 give 3.
float ShapeBuilder::LengthScale() const {
  float sx = std::hypot(toBody_.a, toBody_.b);
  float sy = std::hypot(toBody_.c, toBody_.d);
  return std::max(sx, sy);
}

bool ShapeBuilder::AddConvex(const std::vector<Vector2>& bodyPoints, float radius) {
  size_t before = shapes_.size();
  for (const auto& piece : PolygonDecomposition::Decompose(bodyPoints, b2_maxPolygonVertices)) {
    // Box2D's hull needs a real area; slivers below this would trip its checks.
    if (PolygonDecomposition::SignedArea(piece) < b2_linearSlop * b2_linearSlop) continue;
    std::vector<b2Vec2> v;
    for (const Vector2& p : piece) v.push_back(ToB2(p));
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(v.data(), static_cast<int32>(v.size()));
    shape->m_radius = std::max(b2_polygonRadius, radius);
    shapes_.push_back(std::move(shape));
  }
  // True once one piece was added; slivers dropped beside it are not counted as skipped.
  return shapes_.size() > before;
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 size, float edgeRadius) {
  Vector2 h{std::fabs(size.x) / 2, std::fabs(size.y) / 2};
  std::vector<Vector2> corners = {Map(center + Vector2{-h.x, -h.y}),
                                  Map(center + Vector2{h.x, -h.y}), Map(center + Vector2{h.x, h.y}),
                                  Map(center + Vector2{-h.x, h.y})};
  // The absolute area is tested because a mirroring transform turns the corners clockwise.
  if (h.x <= 0 || h.y <= 0 || std::fabs(PolygonDecomposition::SignedArea(corners)) < 1e-6f) {
    skipped_++;
    return;
  }
  if (!AddConvex(corners, std::max(0.f, edgeRadius) * LengthScale())) skipped_++;
}

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
  float r = std::fabs(radius) * LengthScale();
  if (r < b2_linearSlop) {
    skipped_++;
    return;
  }
  auto shape = std::make_unique<b2CircleShape>();
  shape->m_p = ToB2(Map(center));
  shape->m_radius = r;
  shapes_.push_back(std::move(shape));
}

void ShapeBuilder::AddPolygon(const std::vector<Vector2>& points) {
  std::vector<Vector2> mapped;
  for (const Vector2& p : points) mapped.push_back(Map(p));
  if (!AddConvex(mapped, 0)) skipped_++;
}

void ShapeBuilder::AddChain(const std::vector<Vector2>& points, bool loop,
                            std::optional<Vector2> prevGhost, std::optional<Vector2> nextGhost) {
  std::vector<Vector2> mapped;
  for (const Vector2& p : points) mapped.push_back(Map(p));
  // Plain values and flags rather than optionals: GCC's flow analysis
  // mistakes swapped optionals for uninitialised ones.
  bool hasPrev = prevGhost.has_value(), hasNext = nextGhost.has_value();
  Vector2 prev = hasPrev ? Map(*prevGhost) : Vector2{};
  Vector2 next = hasNext ? Map(*nextGhost) : Vector2{};
  if (Mirrored()) {
    // A mirror flips which side is solid; walking the chain backwards restores it.
    std::reverse(mapped.begin(), mapped.end());
    // Walked backwards, the chain starts at its old end, so the ghosts trade places too.
    std::swap(prev, next);
    std::swap(hasPrev, hasNext);
  }
  mapped = WeldChain(mapped, loop);
  if (mapped.size() < (loop ? 3u : 2u)) {
    skipped_++;
    return;
  }
  std::vector<b2Vec2> v;
  for (const Vector2& p : mapped) v.push_back(ToB2(p));
  auto shape = std::make_unique<b2ChainShape>();
  if (loop) {
    // A loop takes its ghosts from its own points, so prev and next go unused.
    shape->CreateLoop(v.data(), static_cast<int32>(v.size()));
  } else {
    size_t n = mapped.size();
    // Reflects the second point across the first: points (0, 0) and (1, 0) give the ghost (-1, 0).
    if (!hasPrev) prev = mapped[0] * 2 - mapped[1];
    if (!hasNext) next = mapped[n - 1] * 2 - mapped[n - 2];
    shape->CreateChain(v.data(), static_cast<int32>(v.size()), ToB2(prev), ToB2(next));
  }
  shapes_.push_back(std::move(shape));
}

void ShapeBuilder::AddSegment(Vector2 a, Vector2 b) {
  Vector2 ma = Map(a), mb = Map(b);
  if (Vector2::Distance(ma, mb) <= b2_linearSlop) {
    skipped_++;
    return;
  }
  auto shape = std::make_unique<b2EdgeShape>();
  shape->SetTwoSided(ToB2(ma), ToB2(mb));
  shapes_.push_back(std::move(shape));
}

}  // namespace dr
