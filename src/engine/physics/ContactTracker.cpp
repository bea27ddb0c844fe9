/*
 * Box2D's begin and end callbacks change a touch count per collider pair, and only its moves
 * between zero and one can queue events. Live pairs sit in a list, with a hash index holding their
 * places; ended pairs leave the index at once but stay in the list as holes until compaction. A
 * pair broken by a rebuild waits with count zero until it touches again or its exit is resolved,
 * so resolving must come after the step that could renew the contact.
 */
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

// Notes the body objects now, since a collider may be detached before the event is sent.
void ContactTracker::Push(Event e) {
  e.bodyObjectA = BodyObject(e.a);
  e.bodyObjectB = BodyObject(e.b);
  events_.push_back(std::move(e));
}

// Sorts the two pointers so (a, b) and (b, a) give one key; std::less orders unrelated pointers,
// which a plain < does not guarantee.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
  return std::less<const Collider2D*>()(a, b) ? Key{a, b} : Key{b, a};
}

size_t ContactTracker::KeyHash::operator()(const Key& k) const {
  const size_t low = std::hash<const Collider2D*>()(k.low);
  const size_t high = std::hash<const Collider2D*>()(k.high);
  return low ^ (high + 0x9e3779b97f4a7c15ull + (low << 6) + (low >> 2));
}

ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b) {
  auto it = index_.find(KeyOf(a, b));
  return it == index_.end() ? nullptr : &pairs_[it->second];
}

const ContactTracker::Pair* ContactTracker::Find(const Collider2D* a, const Collider2D* b) const {
  auto it = index_.find(KeyOf(a, b));
  return it == index_.end() ? nullptr : &pairs_[it->second];
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
  const Pair* p = Find(a, b);
  return p && p->count > 0;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  if (Pair* p = Find(a, b)) {
    // Further fixtures of a touching pair only raise the count: a capsule landing with two parts
    // goes 0, 1, 2 and enters once.
    if (p->count++ > 0) return;
    const bool waited = p->pendingExit;
    if (waited) {
      p->pendingExit = false;
      waiting_--;
    }
    if (waited && p->trigger == trigger) return;  // rebuilt and still touching: nothing to tell
    // A rebuild that changed the pair's kind: the old one ends, the new one begins.
    if (waited && p->trigger) Push({EventKind::TriggerExit, p->a, p->b, {}, {}, 0, {}, {}, {}, {}});
    p->trigger = trigger;
  } else {
    // The size before the push is the new pair's place, so the index entry must be made first.
    index_.emplace(KeyOf(a, b), pairs_.size());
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
    // Without manifold points, the velocities are taken at the centre of mass of the first
    // fixture's body.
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
  // Other fixtures still touch, so the pair lives on.
  if (--p->count > 0) return;
  // Silent wins over rebuilding: the pair goes without an exit and without waiting.
  if (silent > 0) {
    Drop(*p);
  } else if (rebuilding > 0) {
    if (!p->pendingExit) waiting_++;
    p->pendingExit = true;
  } else {
    End(*p);
  }
}

void ContactTracker::End(Pair& pair) {
  if (pair.trigger) Push({EventKind::TriggerExit, pair.a, pair.b, {}, {}, 0, {}, {}, {}, {}});
  Drop(pair);
}

// Leaves the element in place so list positions in the index stay valid; the ended flag makes a
// second call harmless, keeping the waiting count right.
void ContactTracker::Drop(Pair& pair) {
  if (pair.ended) return;
  if (pair.pendingExit) waiting_--;
  pair.pendingExit = false;
  pair.count = 0;
  pair.ended = true;
  index_.erase(KeyOf(pair.a, pair.b));
}

void ContactTracker::Compact() {
  // Holes cost a skip each; moving the pairs costs a re-index each.
  const size_t holes = pairs_.size() - index_.size();
  // With 8 entries, one hole is left alone (4 < 8), while two trigger the move (8 is not below 8).
  if (holes == 0 || holes * 4 < pairs_.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].ended) continue;
    if (kept != i) {
      pairs_[kept] = pairs_[i];
      // A moved pair's index entry must follow it, or lookups would reach another pair; moving
      // forward in order keeps first-touch order.
      index_[KeyOf(pairs_[kept].a, pairs_[kept].b)] = kept;
    }
    kept++;
  }
  pairs_.resize(kept);
}

void ContactTracker::ResolvePendingExits() {
  // Walked by index: an exit may not add pairs, but End leaves holes, not gaps.
  for (size_t i = 0; waiting_ > 0 && i < pairs_.size(); ++i)
    if (!pairs_[i].ended && pairs_[i].pendingExit && pairs_[i].count == 0) End(pairs_[i]);
}

// The waiting count ends the walk early, and makes the call nearly free when no rebuild left pairs
// open.
void ContactTracker::ResolvePendingExitsOf(const Collider2D* collider) {
  for (size_t i = 0; waiting_ > 0 && i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (!p.ended && p.pendingExit && p.count == 0 && (p.a == collider || p.b == collider)) End(p);
  }
}

// Queued events go too, because they hold raw collider pointers that would outlive their
// colliders.
void ContactTracker::ForgetColliders(const std::function<bool(const Collider2D*)>& gone) {
  for (Pair& p : pairs_)
    if (!p.ended && (gone(p.a) || gone(p.b))) Drop(p);
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [&](const Event& e) { return gone(e.a) || gone(e.b); }),
                events_.end());
}

}  // namespace dr
