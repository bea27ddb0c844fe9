/*
 * Only local values are stored; world position, rotation and scale are worked out on each call by
 * recursing up parent_, and the setters turn a world value back into a local one through the same
 * chain. The tree is held twice, as parent_ and as the parent's children_, so SetParent and Detach
 * change both together. They also raise aboveVersion_ through the whole subtree, which tells
 * caches elsewhere to look again.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dr {

// The product applies `o` first and this map second, hence parent * local in LocalToWorld. With a
// parent of scale 2 at x 10 and a child at x 3, tx is 2 * 3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  Affine2 r;
  if (std::fabs(det) < 1e-12f) {  // a zero scale: keep the translation reversible at least
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  float inv = 1.f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Uses the already inverted r.a to r.d, so it must follow them. For scale 2 and tx 10, r.a is
  // 0.5 and r.tx is -5, which takes 16 back to 3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

// Scales first, then rotates, then moves. s.z has no place in the map.
Affine2 Affine2::TRS(Vector3 t, float degrees, Vector3 s) {
  float rad = degrees * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine2 m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = t.x;
  m.ty = t.y;
  m.tz = t.z;
  return m;
}

Affine2 Transform::LocalToWorld() const {
  Affine2 local = Affine2::TRS(localPosition, localRotation, localScale);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

// Its own rotation and scale do not move its origin, so the parent's map is enough.
Vector3 Transform::position() const {
  return parent_ ? parent_->LocalToWorld().Apply(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->WorldToLocal().Apply(world) : world;
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale;
  Vector3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Turns by the world rotation only; scale is left out, so the length stays the same.
Vector2 Transform::TransformDirection(Vector2 local) const {
  float rad = rotation() * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

void Transform::MarkChangedAbove() {
  ++aboveVersion_;
  for (Transform* child : children_) child->MarkChangedAbove();
}

void Transform::Detach() {
  if (!parent_) return;
  MarkChangedAbove();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the upward recursion and the loop in root() run forever. With asserts
  // compiled out the call is simply ignored.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    assert(false && "a transform cannot be parented under itself");
    return;
  }
  if (parent && parent->owner_->IsDestroyed()) {
    // Its memory goes at the end of the frame; hanging on it would dangle.
    DR_LOG_WARN("'{}' not parented: '{}' is destroyed", owner_->name, parent->owner_->name);
    return;
  }
  // Taken before Detach, since all of these are computed through the old parent.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  Detach();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    // Detach returns early for a root, so this is the call that marks the subtree when a root
    // gains a parent.
    MarkChangedAbove();
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An axis where
    // the parent is 0 keeps the world value instead of dividing by zero.
    localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  owner_->OnHierarchyChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Each name in the path matches direct children of one level. If the rest of the path fails below
// one match, later siblings of the same name are tried.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->name == head) {
      if (slash == std::string_view::npos) return child;
      if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the list without this transform: moving A to 2 in A, B, C leaves B, C, and
  // inserting at 2 gives B, C, A. Clamping also brings SetAsLastSibling's index, one too high by
  // now, back to the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace dr
