#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace dr {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

GameObject* BodyObject(const Collider2D* c) {
  Rigidbody2D* rb = c->attachedRigidbody();
  return rb ? rb->gameObject() : nullptr;
}
}  // namespace

void ContactTracker::Push(Event e) {
  e.bodyObjectA = BodyObject(e.a);
  e.bodyObjectB = BodyObject(e.b);
  events_.push_back(std::move(e));
}

ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b) {
  for (Pair& p : pairs_)
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
  return nullptr;
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
  for (const Pair& p : pairs_)
    if (p.count > 0 && ((p.a == a && p.b == b) || (p.a == b && p.b == a))) return true;
  return false;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  if (Pair* p = Find(a, b)) {
    if (p->count++ > 0) return;
    if (p->pendingExit && p->trigger == trigger) {
      p->pendingExit = false;  // rebuilt and still touching: nothing to tell
      return;
    }
    // A rebuild that changed the pair's kind: the old one ends, the new one begins.
    if (p->pendingExit && p->trigger)
      Push({EventKind::TriggerExit, p->a, p->b, {}, {}, 0, {}, {}, {}, {}});
    p->pendingExit = false;
    p->trigger = trigger;
  } else {
    pairs_.push_back({a, b, trigger, 1, false});
  }
  Event e{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter,
          a,
          b,
          {},
          {},
          0,
          {},
          {},
          {},
          {}};
  if (!trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    e.normal = FromB2(wm.normal);
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
    b2Vec2 at = e.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
  }
  Push(std::move(e));
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  Pair* p = a && b ? Find(a, b) : nullptr;
  if (!p || p->count == 0) return;
  if (--p->count > 0) return;
  if (silent > 0) {
    pairs_.erase(pairs_.begin() + (p - pairs_.data()));
  } else if (rebuilding > 0) {
    p->pendingExit = true;
  } else {
    End(*p);
  }
}

void ContactTracker::End(Pair& pair) {
  if (pair.trigger) Push({EventKind::TriggerExit, pair.a, pair.b, {}, {}, 0, {}, {}, {}, {}});
  Pair* at = &pair;
  pairs_.erase(pairs_.begin() + (at - pairs_.data()));
}

void ContactTracker::ResolvePendingExits() {
  for (size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].pendingExit && pairs_[i].count == 0) {
      End(pairs_[i]);
    } else {
      ++i;
    }
  }
}

void ContactTracker::ResolvePendingExitsOf(const Collider2D* collider) {
  for (size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (p.pendingExit && p.count == 0 && (p.a == collider || p.b == collider)) {
      End(p);
    } else {
      ++i;
    }
  }
}

void ContactTracker::ForgetColliders(const std::function<bool(const Collider2D*)>& gone) {
  auto involves = [&](const Collider2D* a, const Collider2D* b) { return gone(a) || gone(b); };
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) { return involves(p.a, p.b); }),
               pairs_.end());
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [&](const Event& e) { return involves(e.a, e.b); }),
                events_.end());
}

}  // namespace dr
