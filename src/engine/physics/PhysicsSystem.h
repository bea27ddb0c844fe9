#pragma once
/// The one physics world and its place in the frame. Joins the engine on first
/// use (any Rigidbody2D, collider or Physics2D call).
///
/// PhysicsStep(dt), once per fixed step after FixedUpdate:
///  1. colliders waiting for a body are built; layer-matrix, layer, scale and
///     placement changes are applied; transforms moved by game code teleport
///     their bodies; MovePosition targets are set up;
///  2. the world steps (8 velocity, 3 position iterations);
///  3. transforms follow their bodies;
///  4. trigger enters and exits and collision enters are sent in the order
///     they happened, then a trigger stay for every pair still touching, to
///     each side whose object (or body's object) has a component that
///     overrides OnTriggerStay2D (GameObject::hearsTriggerStay).
/// Callbacks never run while the world is locked, so they may create,
/// disable or destroy physics objects freely.
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/PhysicsLayers.h"

namespace dr {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem : public EngineSystem {
 public:
  static PhysicsSystem& Get();

  b2World& world() { return world_; }
  ContactTracker& contacts() { return contacts_; }

  void PhysicsStep(float dt) override;
  /// Drops the physics state of the scene that goes, without callbacks.
  void SceneUnloading() override;
  /// After tile colliders (which rebuild before the step at lower orders).
  int Order() const override { return 100; }

  /// Sends queued contact events now, unless they are being sent already
  /// (then the running dispatch picks them up).
  void FlushEvents();
  /// Builds colliders that wait for a body (before queries and steps).
  void BuildPending();

  // --- bookkeeping for Rigidbody2D and Collider2D ---
  void Track(Collider2D* collider);
  void Untrack(Collider2D* collider);
  void Track(Rigidbody2D* body);
  void Untrack(Rigidbody2D* body);
  void QueueBuild(Collider2D* collider);
  /// The colliders with shapes in the world whose objects are on one of the
  /// mask's layers now, into `out` (emptied first), if they are at most
  /// `limit`; false if there are more.
  bool CollidersOnLayers(int layerMask, size_t limit, std::vector<Collider2D*>& out) const;
  /// A collider's shapes came into the world or left it (Collider2D keeps this).
  void File(Collider2D* collider);
  void Unfile(Collider2D* collider);

  /// While alive, contacts that end belong to a rebuild (see ContactTracker).
  class Rebuilding {
   public:
    Rebuilding() { Get().contacts_.rebuilding++; }
    ~Rebuilding() { Get().contacts_.rebuilding--; }
    Rebuilding(const Rebuilding&) = delete;
    Rebuilding& operator=(const Rebuilding&) = delete;
  };

 private:
  PhysicsSystem();
  void SyncBeforeStep(float dt);
  void Dispatch();
  void DispatchStays();
  /// Keeps byLayer_ right when an object's layer changes.
  static void LayerChanged(GameObject& object, int before);

  b2World world_;
  ContactTracker contacts_;
  LayerFilter filter_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  // The colliders that have shapes in the world, by their object's layer (the
  // last list: a layer out of range, which no mask holds). A query for a few
  // layers looks at those lists instead of walking every shape in the world.
  std::array<std::vector<Collider2D*>, PhysicsLayers::kMaxLayers + 1> byLayer_;
  std::vector<Ref<Collider2D>> pending_;
  uint32_t layerVersion_ = 0;
  bool dispatching_ = false;
};

}  // namespace dr
