#pragma once
/// A monster's straight shot, optionally homing. The firing monster sets
/// `muBiao` (the target) and `atk` right after creating it; at its first
/// activation the shot aims at the target once (Init) and removes itself 5 s
/// later. With `follow` it re-aims on every fixed step.
///
/// A shot is no physics body: it moves itself (by `velocity()` every fixed
/// step; a rock along its arc) and, every fixed step before it moves, looks
/// for the colliders its circle (`radius`) overlaps on the layers its own
/// layer collides with, triggers included. A collider it did not overlap the
/// step before is met as a trigger contact's enter would be. So a crowd's
/// shots cost no bodies, islands or contact pairs in the physics world, and
/// the base's static trigger area is met as before.
///
/// Hits, when it meets another collider, by that object's tag:
///   "Player"    the vehicle loses `atk` life (SetLife) and the camera shakes;
///   "HartBuild" the base loses `atk` life; a base at 0 or below destroys the
///               vehicle too (SetLife(-9999999));
///   "Ground"    nothing is hurt;
/// and each of these removes the shot 0.01 s later (a second collider that
/// enters within that time is hit too). Any other tag: it flies on.
///
/// The ground's tiles are not met through contacts (the "Bullet" layer does
/// not collide with "Ground", so a shot flying through a crowd of monsters
/// makes no contact pairs with their bodies): every fixed step the shot looks
/// where the step will put it, and a painted cell of a tile layer whose
/// collider's object is tagged "Ground" under its circle is a ground hit.
///
/// The shot is made as a child of its monster (the template's local position
/// is the muzzle) and then leaves the monster's transform, so a monster that
/// walks or turns does not drag the shots it has fired; `owner` remembers the
/// monster, which removes its shots still in flight when it dies. A target
/// that is gone leaves the shot flying the way it was going.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dr {
class Collider2D;
class GameObject;
}  // namespace dr

class BulletItem : public dr::Behaviour {
 public:
  float speed = 3;
  float atk = 1;
  bool follow = false;
  dr::Ref<dr::GameObject> muBiao;
  dr::Ref<dr::GameObject> owner;  ///< the monster that fired it

  /// Seconds a straight shot lives when it hits nothing.
  static constexpr float kLifeTime = 5.f;
  /// Seconds between a hit and the shot's removal.
  static constexpr float kHitDelay = 0.01f;

  virtual void Init();
  virtual void Follow();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Units a second; a straight shot's is set by Follow, a rock's stays 0.
  dr::Vector2 velocity() const { return velocity_; }
  void SetVelocity(dr::Vector2 v) { velocity_ = v; }
  /// The circle it hits with, in world units.
  float radius = 0.1f;

  /// Every shot alive in the scene (for the dump and the benchmarks).
  static const std::vector<BulletItem*>& All();
  /// True when a circle overlaps a painted cell of a "Ground" tile layer.
  static bool GroundAt(dr::Vector2 center, float radius);

 private:
  /// Meets what it overlaps where it stands, each collider once while it stays.
  void MeetOverlapping();
  /// What meeting `other` does, by its tag (see above).
  void Meet(dr::Collider2D* other);
  /// Counts as a hit: the shot goes kHitDelay later.
  void Hit();

  bool removing_ = false;
  dr::Vector2 velocity_;
  std::vector<dr::Ref<dr::Collider2D>> touching_;
};
