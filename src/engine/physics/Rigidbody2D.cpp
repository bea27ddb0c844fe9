/*
 * Ties a component to a Box2D body, which Awake creates disabled from the stored settings and
 * OnDestroy destroys. While there is no body, settings wait in fields and poses go straight to the
 * Transform. The body is enabled only while the component is in the world and simulated. Around a
 * step, SyncBeforeStep turns outside Transform moves and a pending MovePosition into body motion,
 * and SyncAfterStep copies the pose back. The pose last written is remembered, which is how an
 * outside move is told from the body's own.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace dr {

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  // Reached only by a value outside the enumeration, which is treated as dynamic.
  return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::Awake() {
  transform()->MarkChangedAbove();  // colliders below look for their body again
  PhysicsSystem& system = PhysicsSystem::Get();
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  Vector3 p = transform()->position();
  def.position = {p.x, p.y};
  def.angle = transform()->rotation() * Mathf::Deg2Rad;
  def.linearVelocity = ToB2(initialVelocity_);
  def.angularVelocity = initialAngularVelocity_ * Mathf::Deg2Rad;
  def.gravityScale = gravityScale_;
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.enabled = false;  // OnEnable brings it in
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = system.world().CreateBody(&def);
  // Taking the current pose as already written keeps the first SyncBeforeStep from seeing a move
  // and teleporting the body.
  writtenPosition_ = {p.x, p.y};
  writtenRotation_ = transform()->rotation();
  ApplyMass();
}

void Rigidbody2D::OnEnable() {
  if (!body_) return;
  PhysicsSystem& system = PhysicsSystem::Get();
  system.Track(this);
  inWorld_ = true;
  ApplyEnabled();
  // Colliders below that hang elsewhere (own static body, a farther body) move onto this one.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
    if (c->attachedRigidbody() == this || !c->isActiveAndEnabled()) continue;
    // A collider whose parent lookup finds another Rigidbody2D belongs to that one and stays
    // there.
    if (c->gameObject()->GetComponentInParent<Rigidbody2D>() != this) continue;
    c->Build();
  }
}

void Rigidbody2D::OnDisable() {
  PhysicsSystem::Get().Untrack(this);
  inWorld_ = false;
  ApplyEnabled();
  // Flushed after ApplyEnabled because disabling a body destroys its contacts, and Box2D reports
  // their ends during that call.
  PhysicsSystem::Get().FlushEvents();
}

void Rigidbody2D::OnDestroy() {
  transform()->MarkChangedAbove();  // colliders below look for their body again
  if (!body_) return;
  PhysicsSystem& system = PhysicsSystem::Get();
  // The colliders outlive the body only if they are not dying with it; they
  // find their new body (or a static one) before the next step or query.
  for (Collider2D* c : std::vector<Collider2D*>(colliders_)) {
    // The loop runs over a copy of the list, so a collider that detaches itself here cannot
    // invalidate the iteration.
    c->Teardown(true);
    system.QueueBuild(c);
  }
  colliders_.clear();
  // DestroyBody also frees any fixture still on the body, so the colliders have to be torn down
  // before it.
  system.world().DestroyBody(body_);
  body_ = nullptr;
  system.Untrack(this);
}

void Rigidbody2D::ApplyEnabled() {
  if (!body_) return;
  // Both flags must hold: setting simulated to true on a disabled component leaves the body out
  // until OnEnable.
  bool on = simulated_ && inWorld_;
  if (body_->IsEnabled() != on) body_->SetEnabled(on);
}

// A collider already listed is not added twice, but the mass is reapplied either way, because its
// fixtures may have changed.
void Rigidbody2D::Attach(Collider2D* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
    colliders_.push_back(collider);
  ApplyMass();
}

void Rigidbody2D::Detach(Collider2D* collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Solid fixtures carry density 1, so Box2D's sums give the shape's centre and
  // inertia; scaling them to our mass is the same as picking that density.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  if (data.mass > 0) {
    // Box2D takes and returns inertia about the body's origin, and it grows in proportion to mass,
    // so one factor is enough: with mass_ 2, a summed mass of 4 and an inertia of 6, the result is
    // 3.
    data.I *= mass_ / data.mass;
  } else {
    // Without mass from the fixtures the whole mass sits at the body's origin, and zero inertia
    // means torque cannot turn it.
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = mass_;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  if (!body_) return;
  {
    // Box2D drops and re-finds every contact of the body.
    PhysicsSystem::Rebuilding rebuilding;
    body_->SetType(ToB2(type));
  }
  // SetType recomputes the mass from the fixtures, so this has to come after it.
  ApplyMass();
  body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(mass > 0)) {
    DR_LOG_WARN("Rigidbody2D on {}: mass must be positive, got {}", name(), mass);
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDrag(float drag) {
  // Negative damping would speed the body up, so it is clamped to zero.
  linearDrag_ = std::max(0.f, drag);
  if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.f, drag);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  // Changing fixed rotation makes Box2D recompute the mass data as well.
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  ApplyEnabled();
  PhysicsSystem::Get().FlushEvents();
}

// The body holds the live velocity. The initial value answers only while there is no body, and
// Awake hands it over.
Vector2 Rigidbody2D::velocity() const {
  return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (body_) {
    body_->SetLinearVelocity(ToB2(v));
  } else {
    initialVelocity_ = v;
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) {
    body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
  } else {
    initialAngularVelocity_ = degreesPerSecond;
  }
}

Vector2 Rigidbody2D::position() const {
  if (body_) return FromB2(body_->GetPosition());
  return transform()->position();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  if (!body_) {
    Vector3 p = transform()->position();
    transform()->SetPosition({position.x, position.y, p.z});
    return;
  }
  body_->SetTransform(ToB2(position), body_->GetAngle());
  body_->SetAwake(true);
  // A direct placement cancels a waiting MovePosition, which would otherwise pull the body away at
  // the next step.
  hasMoveTarget_ = false;
  // Moves the Transform now and records the pose, so SyncBeforeStep does not teleport the body a
  // second time.
  WriteTransform();
}

// Unlike SetPosition, this leaves a pending MovePosition in force.
void Rigidbody2D::SetRotation(float degrees) {
  if (!body_) {
    transform()->SetRotation(degrees);
    return;
  }
  body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
  body_->SetAwake(true);
  WriteTransform();
}

// Nothing moves here. The target waits for SyncBeforeStep, and a later call before that replaces
// it.
void Rigidbody2D::MovePosition(Vector2 position) {
  hasMoveTarget_ = true;
  moveTarget_ = position;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) {
    // The last argument wakes a sleeping body, for which Box2D would otherwise drop the force.
    body_->ApplyForceToCenter(ToB2(force), true);
  } else {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  } else {
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

// Adds the part that the spin contributes at that point to the linear velocity. Without a body the
// initial spin is left out.
Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)))
               : initialVelocity_;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : Vector2(transform()->position());
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

bool Rigidbody2D::IsTouching(const Collider2D* other) const {
  for (const Collider2D* c : colliders_)
    if (c->IsTouching(other)) return true;
  return false;
}

void Rigidbody2D::SyncBeforeStep(float dt) {
  if (!body_) return;
  Vector3 p = transform()->position();
  float r = transform()->rotation();
  if (Vector2(p) != writtenPosition_ || r != writtenRotation_) {
    // Game code moved the object since we last placed it: teleport.
    body_->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
    body_->SetAwake(true);
    // SyncAfterStep does not write static or disabled bodies, so without this record they would be
    // teleported again at every step.
    writtenPosition_ = p;
    writtenRotation_ = r;
  }
  if (!hasMoveTarget_) return;
  hasMoveTarget_ = false;
  if (body_->GetType() == b2_kinematicBody) {
    savedVelocity_ = FromB2(body_->GetLinearVelocity());
    restoreVelocity_ = true;
    // The velocity that closes the gap in one step: from x = 1 to x = 1.5 with dt 0.02 it is 25
    // m/s. The gap is measured after any teleport above, and dt must not be zero.
    body_->SetLinearVelocity(ToB2((moveTarget_ - FromB2(body_->GetPosition())) / dt));
  } else {
    body_->SetTransform(ToB2(moveTarget_), body_->GetAngle());
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SyncAfterStep() {
  if (!body_) return;
  if (restoreVelocity_) {
    restoreVelocity_ = false;
    // Without this the kinematic body would keep moving at the speed that took it to the target.
    // It comes before the early return, so a body disabled meanwhile gets its velocity back too.
    body_->SetLinearVelocity(ToB2(savedVelocity_));
  }
  // A step does not move these bodies, so their Transform stays as game code left it.
  if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
  WriteTransform();
}

void Rigidbody2D::WriteTransform() {
  Transform* t = transform();
  b2Vec2 p = body_->GetPosition();
  // Box2D knows no depth, so the Transform's own z is carried over.
  float z = t->position().z;
  t->SetPosition({p.x, p.y, z});
  t->SetRotation(body_->GetAngle() * Mathf::Rad2Deg);
  // Keep what the transform reads back (a parent's inverse may round), so
  // the next step does not mistake rounding for a move.
  writtenPosition_ = t->position();
  writtenRotation_ = t->rotation();
}

}  // namespace dr
