/*
 * Answers Box2D's question whether two fixtures may touch by looking up both colliders' layers in
 * the ignore matrix; a fixture without a collider collides freely.
 */
#include "engine/physics/LayerFilter.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"

namespace dr {

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
  auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
  if (!ca || !cb) return true;
  return !PhysicsLayers::GetIgnoreLayerCollision(ca->filterLayer(), cb->filterLayer());
}

}  // namespace dr
