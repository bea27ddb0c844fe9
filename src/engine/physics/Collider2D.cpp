#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace dr {

namespace {
bool Near(const Affine2& p, const Affine2& q) {
  const float a[] = {p.a, p.b, p.c, p.d, p.tx, p.ty};
  const float b[] = {q.a, q.b, q.c, q.d, q.tx, q.ty};
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-5f * (1 + std::fabs(a[i]))) return false;
  return true;
}
}  // namespace

Collider2D::~Collider2D() {
  // Its shapes normally left the world when it was disabled; the layer lists
  // must never hold a collider whose memory goes.
  if (filedUnder_ >= 0) PhysicsSystem::Get().Unfile(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_.Get(); }

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (!built_) return;
  // A trigger turned solid (or back) really ends its old pairs.
  Teardown(false);
  PhysicsSystem::Get().contacts().ResolvePendingExitsOf(this);
  Build();
  PhysicsSystem::Get().FlushEvents();
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (built_) Build();
}

void Collider2D::Refresh() {
  if (isActiveAndEnabled()) Build();
}

void Collider2D::OnEnable() {
  PhysicsSystem::Get().Track(this);
  Build();
}

void Collider2D::OnDisable() {
  PhysicsSystem& system = PhysicsSystem::Get();
  Teardown(false);
  system.contacts().ResolvePendingExitsOf(this);
  system.Untrack(this);
  system.FlushEvents();
}

int Collider2D::FilterLayer() const {
  int layer = gameObject()->layer;
  if (layer < 0 || layer >= PhysicsLayers::kMaxLayers) {
    DR_LOG_WARN("Collider2D on {}: layer {} is out of range, using Default", name(), layer);
    return 0;
  }
  return layer;
}

Affine2 Collider2D::ShapeToBody(const Transform* frame) const {
  const Transform* own = transform();
  if (frame == own && !own->parent()) {
    // A root object carrying its own body: position and turn cancel out,
    // what is left is the scale (the common case, worked out without a
    // matrix inverse for every shot and monster every step).
    Affine2 scale;
    scale.a = own->localScale.x;
    scale.d = own->localScale.y;
    return scale;
  }
  if (!frame->parent() && own->IsChildOf(frame)) {
    // Below a root body (a monster's hurt box): the body's own scale, then the
    // local placements down to this object; again no inverse.
    Affine2 below = Affine2::TRS(own->localPosition, own->localRotation, own->localScale);
    for (const Transform* t = own->parent(); t != frame; t = t->parent())
      below = Affine2::TRS(t->localPosition, t->localRotation, t->localScale) * below;
    Affine2 scale;
    scale.a = frame->localScale.x;
    scale.d = frame->localScale.y;
    return scale * below;
  }
  Affine2 bodyFrame = Affine2::TRS(frame->position(), frame->rotation(), {1, 1, 1});
  return bodyFrame.Inverse() * own->LocalToWorld();
}

Rigidbody2D* Collider2D::BodyInParents() const {
  // A body on the collider's own object is the nearest one: no search needed.
  Rigidbody2D* attached = attached_.Get();
  if (attached && attached->gameObject() == gameObject()) return attached;
  // Every child collider of a crowd asks every step: search only after a
  // change that could alter the answer.
  const uint32_t stamp = transform()->aboveVersion();
  if (hasFound_ && stamp == bodyStamp_) {
    if (foundNone_) return nullptr;
    if (Rigidbody2D* rb = foundBody_.Get(); rb && !rb->IsDestroyed()) return rb;
  }
  Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  foundBody_ = rb;
  foundNone_ = rb == nullptr;
  hasFound_ = true;
  bodyStamp_ = stamp;
  return rb;
}

void Collider2D::Build() {
  PhysicsSystem& system = PhysicsSystem::Get();
  if (built_) Teardown(true);
  Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
  if (system.world().IsLocked() || (rb && !rb->body())) {
    system.QueueBuild(this);  // the world is stepping, or the body is not made yet
    return;
  }
  const Transform* frame = transform();
  if (rb) {
    body_ = rb->body();
    frame = rb->transform();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    ownPosition_ = transform()->position();
    ownRotation_ = transform()->rotation();
    def.position = {ownPosition_.x, ownPosition_.y};
    def.angle = ownRotation_ * Mathf::Deg2Rad;
    ownBody_ = system.world().CreateBody(&def);
    body_ = ownBody_;
  }
  builtAffine_ = ShapeToBody(frame);
  ShapeBuilder shapes(builtAffine_);
  BuildShapes(shapes);
  if (shapes.skipped() > 0)
    DR_LOG_DEBUG("Collider2D on {}: {} degenerate shape(s) left out", name(), shapes.skipped());

  builtLayer_ = FilterLayer();
  b2FixtureDef def;
  def.isSensor = isTrigger_;
  // Solid shapes weigh by area so the body's centre of mass follows them;
  // Rigidbody2D scales the total to its mass.
  def.density = isTrigger_ ? 0.f : 1.f;
  def.friction = std::max(0.f, material_.friction);
  def.restitution = std::max(0.f, material_.bounciness);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (auto& shape : shapes.shapes()) {
    def.shape = shape.get();
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  built_ = true;
  system.File(this);
  attached_ = rb;
  if (rb) rb->Attach(this);
}

void Collider2D::Teardown(bool rebuilding) {
  if (!built_) return;
  std::optional<PhysicsSystem::Rebuilding> scope;
  if (rebuilding) scope.emplace();
  // Bodies resting on these shapes would otherwise sleep on in mid-air.
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    b2Fixture* a = edge->contact->GetFixtureA();
    b2Fixture* b = edge->contact->GetFixtureB();
    if (a->GetUserData().pointer == reinterpret_cast<uintptr_t>(this) ||
        b->GetUserData().pointer == reinterpret_cast<uintptr_t>(this))
      edge->other->SetAwake(true);
  }
  for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  fixtures_.clear();
  if (ownBody_) PhysicsSystem::Get().world().DestroyBody(ownBody_);
  ownBody_ = nullptr;
  body_ = nullptr;
  built_ = false;
  PhysicsSystem::Get().Unfile(this);
  Rigidbody2D* rb = attached_.Get();
  attached_.Reset();
  if (rb) rb->Detach(this);
}

void Collider2D::RefreshFilters() {
  if (!built_) return;
  builtLayer_ = FilterLayer();
  // LayerFilter decides from the layers; Box2D only needs to look again.
  for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::SyncBeforeStep() {
  Rigidbody2D* rb = BodyInParents();
  if (!built_ || rb != attached_.Get()) {
    Build();
    return;
  }
  if (FilterLayer() != builtLayer_) RefreshFilters();
  if (ownBody_) {
    Vector3 p = transform()->position();
    float r = transform()->rotation();
    if (Vector2(p) != Vector2(ownPosition_) || r != ownRotation_) {
      ownPosition_ = p;
      ownRotation_ = r;
      ownBody_->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
      for (b2ContactEdge* edge = ownBody_->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    }
  }
  const Transform* frame = rb ? rb->transform() : transform();
  if (!Near(ShapeToBody(frame), builtAffine_)) Build();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return PhysicsSystem::Get().contacts().IsTouching(this, other);
}

Rect Collider2D::bounds() const {
  bool any = false;
  b2AABB box;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB child;
      shape->ComputeAABB(&child, body_->GetTransform(), i);
      if (any) {
        box.Combine(child);
      } else {
        box = child;
        any = true;
      }
    }
  }
  if (!any) return {};
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

}  // namespace dr
