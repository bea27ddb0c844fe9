#pragma once
/// Base of the 2D colliders: wraps the Box2D fixtures of one shape set.
///
/// A collider attaches to the nearest Rigidbody2D on its object or a parent;
/// without one it hangs on a static body of its own placed at the object's
/// transform (moving that transform moves the body at the next step). The
/// object's layer picks the collision category (see PhysicsLayers); a change
/// of layer, of the transform's scale, or of the placement relative to the
/// body is picked up at the next step (Refresh/RefreshFilters do it now).
///
/// A trigger is a Box2D sensor: it reports OnTriggerEnter2D/Stay2D/Exit2D and
/// pushes nothing. Contacts are gathered during the step and sent after it to
/// the components of the collider's object and, if different, of its body's
/// object, on both sides. Disabling or destroying a collider (or its object,
/// or deactivating it) sends the exits of its trigger pairs at once (or, when
/// it happens inside contact callbacks, right after the current one). A
/// rebuild of the shapes (a new size, chains, scale) sends no exit and enter
/// for pairs that still touch after the next step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace dr {

class Rigidbody2D;
class ShapeBuilder;

class Collider2D : public Component {
 public:
  ~Collider2D() override;
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Shift of the shape in the object's local space (scaled with it).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);

  /// The body this collider is attached to, or nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// True if the world point lies inside one of the shapes (chains and edges have no inside).
  bool OverlapPoint(Vector2 worldPoint) const;
  /// True while this collider touches `other` (solid contact or trigger overlap).
  bool IsTouching(const Collider2D* other) const;
  /// World bounding box of the shapes (empty Rect when there are none).
  Rect bounds() const;
  /// Box2D fixtures currently built (0 while disabled).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  /// Rebuilds the shapes now from the current values and transform.
  void Refresh();
  /// Applies the object's current layer to the collision filter now.
  void RefreshFilters();

  void OnEnable() override;
  void OnDisable() override;

  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  /// The layer the fixtures were filtered with.
  int filterLayer() const { return builtLayer_; }

 protected:
  /// Adds the collider's shapes, in its object's local space, offset included.
  virtual void BuildShapes(ShapeBuilder& out) const = 0;
  /// For subclass setters: the geometry changed.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;
  /// Creates the fixtures on the right body; tears down a previous build.
  void Build();
  /// Removes the fixtures (and own static body). `rebuilding`: pairs that
  /// touch again after the next step get no exit/enter.
  void Teardown(bool rebuilding);
  /// Object's local space → the body's frame.
  Affine2 ShapeToBody(const Transform* frame) const;
  /// The nearest Rigidbody2D on this object or a parent, as it stands now.
  Rigidbody2D* BodyInParents() const;
  /// Before the step: picks up layer, scale and placement changes.
  void SyncBeforeStep();
  int FilterLayer() const;

  bool isTrigger_ = false;
  Vector2 offset_;
  PhysicsMaterial2D material_;

  bool built_ = false;
  b2Body* body_ = nullptr;     ///< body holding the fixtures
  b2Body* ownBody_ = nullptr;  ///< our static body when there is no Rigidbody2D
  Ref<Rigidbody2D> attached_;
  std::vector<b2Fixture*> fixtures_;
  Affine2 builtAffine_;
  int builtLayer_ = 0;
  Vector2 ownPosition_;
  float ownRotation_ = 0;
  // BodyInParents' last answer, good while nothing above the collider has
  // changed since (its transform's aboveVersion, bodyStamp_).
  mutable Ref<Rigidbody2D> foundBody_;
  mutable bool hasFound_ = false;
  mutable bool foundNone_ = false;
  mutable uint32_t bodyStamp_ = 0;
  int filedUnder_ = -1;  ///< PhysicsSystem's layer list holding it (-1: no shapes)
};

}  // namespace dr
