#pragma once
/// A 2D rigid body over a b2Body. The colliders of its object and of its
/// descendants (down to the next Rigidbody2D) are attached to it.
///
/// Pose: after every physics step the object's Transform takes the body's
/// world position and rotation. A Transform moved by game code between steps
/// teleports the body at the start of the next step. SetPosition/SetRotation
/// teleport at once and move the Transform too.
///
/// Units: metres, seconds, kilograms; angles and angular velocity in degrees.
/// Box2D makes no contact between two bodies that are not dynamic (kinematic
/// or static, or colliders with no body of their own, which hang on a static
/// body): a trigger only reports a pair in which at least one side is dynamic.
///
/// Disabling the component (or deactivating the object) takes the body out
/// of the simulation like `simulated = false`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace dr {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Switchable at run time; mass, velocity and contacts follow Box2D's rules
  /// (a body made static stops; contacts are re-found at the next step
  /// without trigger exits and enters for pairs that still touch).
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  /// The body's mass in kg (default 1), whatever its colliders' areas.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear damping: velocity shrinks by 1 / (1 + dt * drag) each step.
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// False takes the body out of the world (contacts end, triggers exit).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  ///< degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  /// World position and rotation (degrees) of the body.
  Vector2 position() const;
  void SetPosition(Vector2 position);
  float rotation() const;
  void SetRotation(float degrees);
  /// Moves the body to `position` during the next step: a kinematic body is
  /// given the velocity that gets it there (and keeps its own velocity after);
  /// other bodies are placed there at the start of the step.
  void MovePosition(Vector2 position);

  /// Force mode: applied through the next step (Δv = F·dt/m). Impulse mode:
  /// the velocity changes now (Δv = J/m). Ignored unless dynamic.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N·m (force mode) or angular impulse (impulse mode).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  Vector2 GetPointVelocity(Vector2 worldPoint) const;
  Vector2 worldCenterOfMass() const;

  void WakeUp();
  void Sleep();
  bool IsAwake() const;
  /// True while one of this body's colliders touches `other` (solid or trigger).
  bool IsTouching(const Collider2D* other) const;
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The Box2D body (nullptr before Awake). For platform code.
  b2Body* body() const { return body_; }

 private:
  friend class Collider2D;
  friend class PhysicsSystem;
  void Attach(Collider2D* collider);
  void Detach(Collider2D* collider);
  /// Box2D recomputes mass from fixtures on many changes; put ours back.
  void ApplyMass();
  void ApplyEnabled();
  /// Before the step: game-code transform moves and pending MovePosition.
  void SyncBeforeStep(float dt);
  /// After the step: the transform follows the body.
  void SyncAfterStep();
  void WriteTransform();

  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  bool inWorld_ = false;  ///< between OnEnable and OnDisable
  Vector2 initialVelocity_;
  float initialAngularVelocity_ = 0;
  Vector2 writtenPosition_;
  float writtenRotation_ = 0;
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_;
  bool restoreVelocity_ = false;
  Vector2 savedVelocity_;
};

}  // namespace dr
