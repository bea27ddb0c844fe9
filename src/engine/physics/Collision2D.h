#pragma once
/// What OnCollisionEnter2D receives, seen from the receiving side: `collider`
/// is the other side's collider, `otherCollider` the receiver's own.
#include "engine/core/Math.h"

namespace dr {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
  Collider2D* collider = nullptr;         ///< the other side's collider
  Collider2D* otherCollider = nullptr;    ///< the receiver's collider
  Rigidbody2D* rigidbody = nullptr;       ///< the other side's body (nullptr if none)
  Rigidbody2D* otherRigidbody = nullptr;  ///< the receiver's body (nullptr if none)
  GameObject* gameObject = nullptr;       ///< the other side's collider object
  /// Unit normal pointing from the other side toward the receiver.
  Vector2 normal;
  /// The other side's velocity minus the receiver's, at the first contact point,
  /// taken as the contact began (before the step resolved it).
  Vector2 relativeVelocity;
  int contactCount = 0;
  Vector2 points[2];  ///< world contact points, contactCount of them
};

}  // namespace dr
