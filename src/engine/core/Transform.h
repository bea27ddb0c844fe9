#pragma once
/// Position, z rotation (degrees) and scale of a game object relative to its
/// parent, with the ordered list of children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace dr {

class GameObject;

/// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty), z carried as an offset.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
  }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 TRS(Vector3 t, float degrees, Vector3 s);
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition;
  float localRotation = 0;  ///< degrees around z
  Vector3 localScale{1, 1, 1};

  /// World position, rotation and scale (computed through the parents).
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }
  Vector2 TransformDirection(Vector2 local) const;
  /// The local x axis in world space (the "right" direction).
  Vector2 right() const { return TransformDirection({1, 0}); }
  Vector2 up() const { return TransformDirection({0, 1}); }
  void Translate(Vector3 delta) { localPosition += delta; }

  Transform* parent() const { return parent_; }
  /// Re-parents this transform (nullptr: scene root). With `worldPositionStays`
  /// the world position, rotation and scale are kept; otherwise the local ones.
  /// The object moves to the parent's scene. Refused (log line) for a destroyed
  /// parent; parenting under itself or a descendant is a programming error.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* ancestor) const;
  /// Grows whenever this transform or one above it gains or loses a parent,
  /// or MarkChangedAbove is called on one of them (a game object does so when
  /// it is shown, hidden or queued for destruction): what a cache of "what
  /// sits above this object" checks before trusting itself.
  uint32_t aboveVersion() const { return aboveVersion_; }
  /// Tells everything below (this one included) that what sits above it
  /// changed, e.g. a component that matters to the objects below came or went.
  void MarkChangedAbove();

 private:
  friend class GameObject;
  void Detach();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t aboveVersion_ = 0;
};

}  // namespace dr
