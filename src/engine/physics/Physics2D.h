#pragma once
/// The game's view of the physics world: gravity, raycasts and overlap
/// queries. Queries see the world as of the last step (plus colliders added
/// since); they use the layer mask given (bit n = layer n, see LayerMask),
/// not the collision matrix, and skip triggers unless queriesHitTriggers is
/// set. A ray that starts inside a shape does not hit that shape.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace dr {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;
  /// Rays asked to go further (or forever) stop here.
  static constexpr float kMaxRayDistance = 100000.f;

  static Vector2 gravity();
  /// Default (0, -9.81). Bodies at rest stay asleep until something wakes them.
  static void SetGravity(Vector2 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  /// The closest hit along `direction` (normalised here) within `distance`.
  /// A zero direction or a distance ≤ 0 hits nothing.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int layerMask = kAllLayers);
  /// Every hit along the ray, nearest first (one per collider).
  static std::vector<RaycastHit2D> RaycastAll(
      Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
      int layerMask = kAllLayers);
  /// A collider containing the point (the first found), or nullptr.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  /// A collider overlapping the circle (the first found), or nullptr.
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
  /// Every collider overlapping the circle, each once.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   int layerMask = kAllLayers);
  /// Whether a query sees triggers: as queriesHitTriggers() says, or always.
  enum class Triggers { AsSet, Include };
  /// The same into `found` (emptied first), for code that looks every step
  /// and keeps its buffer; with Triggers::Include it sees triggers whatever
  /// queriesHitTriggers() says. A circle overlaps a shape when a contact
  /// between the two would be touching.
  static void OverlapCircleAll(Vector2 center, float radius, int layerMask, Triggers triggers,
                               std::vector<Collider2D*>& found);
  /// Every collider overlapping the axis-aligned box of `size` around
  /// `center`, each once, into `found` (emptied first). It sees bodies of
  /// every type, so it finds what no contact would report (a kinematic
  /// body under a trigger that has no body of its own). A size ≤ 0 finds nothing.
  static void OverlapBoxAll(Vector2 center, Vector2 size, int layerMask, Triggers triggers,
                            std::vector<Collider2D*>& found);

  /// The matrix of PhysicsLayers, for convenience.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  /// The Box2D world, for platform code and tests.
  static b2World& World();
};

}  // namespace dr
