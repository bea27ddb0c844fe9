#pragma once
/// The collider of one chunk of a tile layer: its outline chains as one-sided
/// Box2D chains (loops where the outline closes inside the chunk, open chains
/// with ghost vertices where it runs on into a neighbour chunk). Made and fed
/// by TileCollider; it sits on a child object of the layer, so its static
/// body follows the layer's transform.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/tiles/TileOutline.h"

namespace dr {

class TileChunkCollider : public Collider2D {
 public:
  /// Replaces the chains (cell units) scaled by `cellSize`; the shapes are
  /// rebuilt now if the collider is built, else when it is.
  void SetChains(const std::vector<OutlineChain>& chains, Vector2 cellSize);
  size_t chainCount() const { return chains_.size(); }

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<OutlineChain> chains_;
  Vector2 cellSize_{1, 1};
};

}  // namespace dr
