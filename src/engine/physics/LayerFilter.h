#pragma once
/// Decides which fixture pairs may touch from the colliders' layers and the
/// layer matrix (PhysicsLayers). Box2D's own filter bits hold 16 layers; the
/// game's matrix has 32, so the decision is made here instead.
#include <box2d/b2_world_callbacks.h>

namespace dr {

class LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace dr
