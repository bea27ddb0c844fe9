/*
 * Runs the single Box2D world: it brings game-side changes in, steps the world, lets transforms
 * follow and then tells components about contacts. Colliders queued for building wait in pending_
 * until a step or query calls BuildPending, and those with shapes are filed by layer for small
 * queries. Contact events gather in the tracker and are sent after the step; dispatching_ keeps a
 * nested call from starting a second send loop. Lists that callees may change are copied before
 * they are walked.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"

namespace dr {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The components that hear about a collider: its own object's and, if
// different, its body's object's. Copied first: callbacks may add components.
std::vector<Ref<Component>> Receivers(Collider2D* collider, GameObject* bodyObject) {
  std::vector<Ref<Component>> out;
  // An exit can name a collider that is already destroyed. It then has no receivers, while the
  // other side is still told.
  if (collider->IsDestroyed()) return out;
  GameObject* own = collider->gameObject();
  for (auto& c : own->components()) out.emplace_back(c.get());
  if (bodyObject && bodyObject != own && !bodyObject->IsDestroyed())
    for (auto& c : bodyObject->components()) out.emplace_back(c.get());
  return out;
}

// Stays use the body's object as it is at send time. Queued events carry their own stored one
// instead, because the collider's body may differ by the time they are sent.
GameObject* BodyObjectNow(Collider2D* collider) {
  Rigidbody2D* rb = collider->attachedRigidbody();
  return rb ? rb->gameObject() : nullptr;
}

// The reference and the active state are checked right before each call, so a component that an
// earlier receiver disabled is passed over.
template <class F>
void Send(Collider2D* self, GameObject* bodyObject, F&& call) {
  for (Ref<Component>& ref : Receivers(self, bodyObject))
    if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) call(c);
}

// Whether a stay for this collider reaches anyone (see Send's receivers).
bool HearsStay(Collider2D* collider) {
  if (collider->IsDestroyed()) return false;
  if (collider->gameObject()->hearsTriggerStay()) return true;
  GameObject* body = BodyObjectNow(collider);
  return body && body->hearsTriggerStay();
}

bool Alive(const Collider2D* c) { return !c->IsDestroyed() && c->isActiveAndEnabled(); }

Collision2D SideOf(const ContactTracker::Event& e, bool sideA) {
  Collider2D* self = sideA ? e.a : e.b;
  Collider2D* other = sideA ? e.b : e.a;
  Collision2D c;
  c.collider = other;
  c.otherCollider = self;
  c.rigidbody = other->attachedRigidbody();
  c.otherRigidbody = self->attachedRigidbody();
  c.gameObject = other->gameObject();
  // Box2D's normal points from A to B; each side gets the one pointing at itself.
  c.normal = sideA ? -e.normal : e.normal;
  // This is the other side's velocity minus this side's: with A moving at 3 and B at 1 along an
  // axis, A sees -2 and B sees 2.
  c.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.contactCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i) c.points[i] = e.points[i];
  return c;
}
}  // namespace

PhysicsSystem& PhysicsSystem::Get() {
  // Never destroyed: components may still tear down bodies while statics die at exit.
  static PhysicsSystem* system = new PhysicsSystem();
  return *system;
}

PhysicsSystem::PhysicsSystem() : world_(b2Vec2(0.f, -9.81f)) {
  world_.SetContactListener(&contacts_);
  world_.SetContactFilter(&filter_);
  // Starting from the current version spares the first step a refilter for matrix changes made
  // before the world existed.
  layerVersion_ = PhysicsLayers::Version();
  ObjectLayer::SetWatcher(&PhysicsSystem::LayerChanged);
  Engine::Get().AddSystem(this);
}

void PhysicsSystem::Track(Collider2D* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
    colliders_.push_back(collider);
}

void PhysicsSystem::Untrack(Collider2D* collider) {
  Erase(colliders_, collider);
  // The queue entries must go too, or BuildPending could still build a collider that is no longer
  // tracked.
  std::erase_if(pending_, [&](const Ref<Collider2D>& r) { return r.Get() == collider; });
}

void PhysicsSystem::Track(Rigidbody2D* body) {
  if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsSystem::Untrack(Rigidbody2D* body) { Erase(bodies_, body); }

void PhysicsSystem::QueueBuild(Collider2D* collider) { pending_.emplace_back(collider); }

// The list index is stored on the collider because Unfile has to find the old list after the
// object's layer has already changed. Layer 5 goes to list 5, while 40 or -1 goes to list 32. A
// collider already filed stays where it is.
void PhysicsSystem::File(Collider2D* collider) {
  if (collider->filedUnder_ >= 0) return;
  const int layer = collider->gameObject()->layer;
  collider->filedUnder_ =
      layer >= 0 && layer < PhysicsLayers::kMaxLayers ? layer : PhysicsLayers::kMaxLayers;
  byLayer_[static_cast<size_t>(collider->filedUnder_)].push_back(collider);
}

void PhysicsSystem::Unfile(Collider2D* collider) {
  if (collider->filedUnder_ < 0) return;
  Erase(byLayer_[static_cast<size_t>(collider->filedUnder_)], collider);
  collider->filedUnder_ = -1;
}

// Only colliders already filed are moved; one without shapes in the world gets its list when File
// is called for it.
void PhysicsSystem::LayerChanged(GameObject& object, int) {
  PhysicsSystem& system = Get();
  for (const auto& component : object.components())
    if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->filedUnder_ >= 0) {
      system.Unfile(c);
      system.File(c);
    }
}

// Sizes are added up before anything is copied. With 10 and 7 colliders on the mask's two layers
// and a limit of 16, the count of 17 returns false and `out` stays empty.
bool PhysicsSystem::CollidersOnLayers(int layerMask, size_t limit,
                                      std::vector<Collider2D*>& out) const {
  out.clear();
  const auto mask = static_cast<uint32_t>(layerMask);
  size_t count = 0;
  for (int layer = 0; layer < PhysicsLayers::kMaxLayers; ++layer)
    if (mask >> layer & 1u) count += byLayer_[static_cast<size_t>(layer)].size();
  if (count > limit) return false;
  for (int layer = 0; layer < PhysicsLayers::kMaxLayers; ++layer)
    if (mask >> layer & 1u)
      out.insert(out.end(), byLayer_[static_cast<size_t>(layer)].begin(),
                 byLayer_[static_cast<size_t>(layer)].end());
  return true;
}

void PhysicsSystem::BuildPending() {
  if (pending_.empty()) return;
  std::vector<Ref<Collider2D>> queue;
  // Swapping gives the loop a list of its own: a collider queued while these are built lands in
  // the fresh pending_ and waits for the next call.
  queue.swap(pending_);
  // An entry that is gone, inactive or already built is dropped here, not kept for later.
  for (Ref<Collider2D>& ref : queue)
    if (Collider2D* c = ref.Get(); c && c->isActiveAndEnabled() && !c->built_) c->Build();
}

void PhysicsSystem::SyncBeforeStep(float dt) {
  BuildPending();
  if (layerVersion_ != PhysicsLayers::Version()) {
    layerVersion_ = PhysicsLayers::Version();
    for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->RefreshFilters();
  }
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_)) rb->SyncBeforeStep(dt);
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) c->SyncBeforeStep();
}

void PhysicsSystem::PhysicsStep(float dt) {
  SyncBeforeStep(dt);
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_)) rb->SyncAfterStep();
  contacts_.ResolvePendingExits();
  // A step started from inside a callback leaves its events queued, and the outer dispatch picks
  // them up.
  if (dispatching_) return;
  dispatching_ = true;
  Dispatch();
  DispatchStays();
  // Stay callbacks may queue further events, for example by disabling a collider; this second pass
  // sends them within the same step.
  Dispatch();
  dispatching_ = false;
}

void PhysicsSystem::FlushEvents() {
  if (dispatching_ || contacts_.events().empty()) return;
  dispatching_ = true;
  Dispatch();
  dispatching_ = false;
}

void PhysicsSystem::Dispatch() {
  using Kind = ContactTracker::EventKind;
  // Callbacks may append events (a collider disabled in a callback); take them in turn.
  for (size_t i = 0; i < contacts_.events().size(); ++i) {
    // The event is copied because a callback may append to the list and move its elements, which
    // would leave a reference dangling.
    ContactTracker::Event e = contacts_.events()[i];
    switch (e.kind) {
      case Kind::TriggerEnter:
        if (!Alive(e.a) || !Alive(e.b)) break;
        Send(e.a, e.bodyObjectA.Get(), [&](Component* c) { c->OnTriggerEnter2D(e.b); });
        Send(e.b, e.bodyObjectB.Get(), [&](Component* c) { c->OnTriggerEnter2D(e.a); });
        break;
      case Kind::TriggerExit:
        // Sent even when one side is gone: the other side must hear it left.
        Send(e.a, e.bodyObjectA.Get(), [&](Component* c) { c->OnTriggerExit2D(e.b); });
        Send(e.b, e.bodyObjectB.Get(), [&](Component* c) { c->OnTriggerExit2D(e.a); });
        break;
      case Kind::CollisionEnter: {
        if (!Alive(e.a) || !Alive(e.b)) break;
        // Both views are made before the first callback, so B's receivers get the values from
        // before A's receivers changed anything.
        Collision2D forA = SideOf(e, true), forB = SideOf(e, false);
        Send(e.a, e.bodyObjectA.Get(), [&](Component* c) { c->OnCollisionEnter2D(forA); });
        Send(e.b, e.bodyObjectB.Get(), [&](Component* c) { c->OnCollisionEnter2D(forB); });
        break;
      }
    }
  }
  // Clearing waits until the loop has ended, since the index counts from the start of a list that
  // callbacks can extend.
  contacts_.events().clear();
}

void PhysicsSystem::DispatchStays() {
  contacts_.Compact();
  // Most pairs (shots in a crowd) have nobody listening on either side.
  struct Stay {
    Collider2D* a;
    Collider2D* b;
    bool toA, toB;
  };
  // Pairs are gathered before any callback runs, because callbacks can change the tracker's pairs
  // while they are being walked.
  std::vector<Stay> touching;
  for (const ContactTracker::Pair& p : contacts_.pairs()) {
    if (p.ended || !p.trigger || p.count == 0) continue;
    const bool toA = HearsStay(p.a), toB = HearsStay(p.b);
    if (toA || toB) touching.push_back({p.a, p.b, toA, toB});
  }
  for (const Stay& p : touching) {
    // An earlier callback may have ended this pair.
    if (!contacts_.IsTouching(p.a, p.b) || !Alive(p.a) || !Alive(p.b)) continue;
    if (p.toA) Send(p.a, BodyObjectNow(p.a), [&](Component* c) { c->OnTriggerStay2D(p.b); });
    // A's receivers have just run and may have separated the pair or disabled a collider, so
    // everything is checked again before B's turn.
    if (!p.toB || !contacts_.IsTouching(p.a, p.b) || !Alive(p.a) || !Alive(p.b)) continue;
    Send(p.b, BodyObjectNow(p.b), [&](Component* c) { c->OnTriggerStay2D(p.a); });
  }
}

void PhysicsSystem::SceneUnloading() {
  // Everything in the leaving scene dies next; its contacts end without a word,
  // so no callback runs into objects half torn down.
  Scene* leaving = &Engine::Get().ActiveScene();
  auto inLeaving = [&](const Component* c) {
    return c->gameObject() && c->gameObject()->scene() == leaving;
  };
  contacts_.silent++;
  for (Collider2D* c : std::vector<Collider2D*>(colliders_))
    if (inLeaving(c)) c->Teardown(false);
  for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(bodies_))
    if (inLeaving(rb) && rb->body_) rb->body_->SetEnabled(false);
  contacts_.silent--;
  contacts_.ForgetColliders([&](const Collider2D* c) { return inLeaving(c); });
  // Dead entries go along with those of the leaving scene, so the next BuildPending builds nothing
  // for it.
  std::erase_if(pending_, [&](const Ref<Collider2D>& r) { return !r || inLeaving(r.Get()); });
}

}  // namespace dr
