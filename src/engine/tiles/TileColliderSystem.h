#pragma once
/// Rebuilds the shapes of every tile collider's changed chunks once per fixed
/// step, right after the physics step, so a cell cleared during a step (by the
/// drill in FixedUpdate, say) never changes a body Box2D is stepping and a
/// burst of changes costs one rebuild per chunk.
#include <vector>

#include "engine/core/Engine.h"

namespace dr {

class TileCollider;

class TileColliderSystem : public EngineSystem {
 public:
  /// The one system; joins the engine on first use.
  static TileColliderSystem& Get();

  void AfterPhysics() override;
  /// After the physics system's own work in the same phase.
  int Order() const override { return 100; }

  void Add(TileCollider* collider);
  void Remove(TileCollider* collider);
  /// Every tile collider that is enabled, in the order they were enabled.
  const std::vector<TileCollider*>& colliders() const { return colliders_; }
  /// Fixed steps in which something was rebuilt (for tests and figures).
  int RebuildSteps() const { return rebuildSteps_; }

 private:
  TileColliderSystem() = default;
  std::vector<TileCollider*> colliders_;
  int rebuildSteps_ = 0;
};

}  // namespace dr
