#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"

namespace dr {

namespace {
bool hitTriggers = false;

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The object's current layer decides, so a layer changed since the last step counts at once.
bool Wanted(b2Fixture* f, int layerMask, bool triggers = hitTriggers) {
  Collider2D* c = ColliderOf(f);
  if (!c || (f->IsSensor() && !triggers)) return false;
  return LayerMask::Contains(layerMask, c->gameObject()->layer);
}

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(int mask, bool all) : mask_(mask), all_(all) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    if (!Wanted(f, mask_)) return -1;  // ignore and go on
    RaycastHit2D hit;
    hit.collider = ColliderOf(f);
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    if (!all_) {
      hits.assign(1, hit);
      return fraction;  // clip: only closer hits are reported from now on
    }
    auto same = std::find_if(hits.begin(), hits.end(),
                             [&](const RaycastHit2D& h) { return h.collider == hit.collider; });
    if (same == hits.end()) {
      hits.push_back(hit);
    } else if (fraction < same->fraction) {
      *same = hit;
    }
    return 1;
  }
  std::vector<RaycastHit2D> hits;

 private:
  int mask_;
  bool all_;
};

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int mask,
                               bool all) {
  Vector2 dir = direction.Normalized();
  if (dir == Vector2{} || !(distance > 0)) return {};
  distance = std::min(distance, Physics2D::kMaxRayDistance);
  PhysicsSystem::Get().BuildPending();
  RayCollector collector(mask, all);
  Vector2 end = origin + dir * distance;
  PhysicsSystem::Get().world().RayCast(&collector, {origin.x, origin.y}, {end.x, end.y});
  for (RaycastHit2D& h : collector.hits) h.distance = h.fraction * distance;
  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  return collector.hits;
}

class OverlapCollector : public b2QueryCallback {
 public:
  using Test = bool (*)(b2Fixture*, const void*);
  OverlapCollector(int mask, bool all, bool triggers, Test test, const void* arg,
                   std::vector<Collider2D*>& found)
      : found_(found), mask_(mask), all_(all), triggers_(triggers), test_(test), arg_(arg) {}
  bool ReportFixture(b2Fixture* f) override {
    // A chain reports once per segment; test each fixture once.
    if (f->GetShape()->GetChildCount() > 1) {
      if (std::find(tested_.begin(), tested_.end(), f) != tested_.end()) return true;
      tested_.push_back(f);
    }
    if (!Wanted(f, mask_, triggers_) || !test_(f, arg_)) return true;
    Collider2D* c = ColliderOf(f);
    if (std::find(found_.begin(), found_.end(), c) == found_.end()) found_.push_back(c);
    return all_;
  }

 private:
  std::vector<Collider2D*>& found_;
  int mask_;
  bool all_;
  bool triggers_;
  Test test_;
  const void* arg_;
  std::vector<b2Fixture*> tested_;
};

// A query for a few colliders' layers (a shot looking for the rig and the base
// through a crowd on other layers): at most this many are tested one by one
// instead of walking the world's whole tree.
constexpr size_t kFewColliders = 16;

// The broad-phase entries of a fixture, one per child (none while its body is
// out of the world). Box2D keeps them protected; a member pointer named
// through a derived class reads them without touching the fixture itself.
struct FixtureProxies : b2Fixture {
  static constexpr b2FixtureProxy* b2Fixture::*kList = &FixtureProxies::m_proxies;
  static constexpr int32 b2Fixture::*kCount = &FixtureProxies::m_proxyCount;
};

// The tree walk's own test: a fixture is reported when the enlarged box the
// tree keeps for one of its children overlaps the query's box.
bool TreeWouldReport(b2Fixture* f, const b2AABB& box) {
  const b2BroadPhase& tree = PhysicsSystem::Get().world().GetContactManager().m_broadPhase;
  const b2FixtureProxy* proxies = f->*FixtureProxies::kList;
  for (int32 i = 0; i < f->*FixtureProxies::kCount; ++i)
    if (b2TestOverlap(tree.GetFatAABB(proxies[i].proxyId), box)) return true;
  return false;
}

// Tests the colliders on the mask's layers directly, each fixture as the tree
// walk does (its boxes, then the collector's checks), so both find the same
// colliders; the walk lists them in the tree's order, though. So this answers
// only when at most one collider is met, and leaves two or more (and a mask
// of many colliders) to the walk.
bool OverlapFew(const b2AABB& box, int mask, bool triggers, OverlapCollector::Test test,
                const void* arg, std::vector<Collider2D*>& found) {
  static std::vector<Collider2D*> candidates;
  if (!PhysicsSystem::Get().CollidersOnLayers(mask, kFewColliders, candidates)) return false;
  Collider2D* met = nullptr;
  for (Collider2D* c : candidates)
    for (b2Fixture* f : c->fixtures()) {
      if (!TreeWouldReport(f, box) || !Wanted(f, mask, triggers) || !test(f, arg)) continue;
      if (met) return false;
      met = c;
      break;
    }
  if (met) found.push_back(met);
  return true;
}

void Overlap(b2AABB box, int mask, bool all, bool triggers, OverlapCollector::Test test,
             const void* arg, std::vector<Collider2D*>& found) {
  found.clear();
  PhysicsSystem::Get().BuildPending();
  if (OverlapFew(box, mask, triggers, test, arg, found)) return;
  found.clear();
  OverlapCollector collector(mask, all, triggers, test, arg, found);
  PhysicsSystem::Get().world().QueryAABB(&collector, box);
}

bool PointInside(b2Fixture* f, const void* arg) {
  return f->TestPoint(*static_cast<const b2Vec2*>(arg));
}

bool CircleTouches(b2Fixture* f, const void* arg) {
  const auto* circle = static_cast<const b2CircleShape*>(arg);
  b2Transform identity;
  identity.SetIdentity();
  const b2Shape* shape = f->GetShape();
  for (int32 i = 0; i < shape->GetChildCount(); ++i)
    if (b2TestOverlap(circle, 0, shape, i, identity, f->GetBody()->GetTransform())) return true;
  return false;
}
bool PolygonTouches(b2Fixture* f, const void* arg) {
  const auto* box = static_cast<const b2PolygonShape*>(arg);
  b2Transform identity;
  identity.SetIdentity();
  const b2Shape* shape = f->GetShape();
  for (int32 i = 0; i < shape->GetChildCount(); ++i)
    if (b2TestOverlap(box, 0, shape, i, identity, f->GetBody()->GetTransform())) return true;
  return false;
}
}  // namespace

b2World& Physics2D::World() { return PhysicsSystem::Get().world(); }

Vector2 Physics2D::gravity() {
  b2Vec2 g = World().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) { World().SetGravity({gravity.x, gravity.y}); }

bool Physics2D::queriesHitTriggers() { return hitTriggers; }

void Physics2D::SetQueriesHitTriggers(bool hit) { hitTriggers = hit; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits = Cast(origin, direction, distance, layerMask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  return Cast(origin, direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  b2Vec2 p{point.x, point.y};
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  std::vector<Collider2D*> found;
  Overlap(box, layerMask, false, hitTriggers, PointInside, &p, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  std::vector<Collider2D*> found;
  OverlapCircleAll(center, radius, layerMask, Triggers::AsSet, found);
  return found;
}

void Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask, Triggers triggers,
                                 std::vector<Collider2D*>& found) {
  found.clear();
  if (!(radius > 0)) return;
  b2CircleShape circle;
  circle.m_p = {center.x, center.y};
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(radius, radius);
  box.upperBound = circle.m_p + b2Vec2(radius, radius);
  Overlap(box, layerMask, true, triggers == Triggers::Include || hitTriggers, CircleTouches,
          &circle, found);
}

void Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, int layerMask, Triggers triggers,
                              std::vector<Collider2D*>& found) {
  found.clear();
  if (!(size.x > 0) || !(size.y > 0)) return;
  b2PolygonShape shape;
  shape.SetAsBox(size.x / 2, size.y / 2, {center.x, center.y}, 0);
  b2AABB box;
  box.lowerBound = {center.x - size.x / 2, center.y - size.y / 2};
  box.upperBound = {center.x + size.x / 2, center.y + size.y / 2};
  Overlap(box, layerMask, true, triggers == Triggers::Include || hitTriggers, PolygonTouches,
          &shape, found);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  std::vector<Collider2D*> found = OverlapCircleAll(center, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsLayers::IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsLayers::GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace dr
