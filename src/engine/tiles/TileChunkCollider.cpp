/*
 * Keeps a copy of a chunk's outline in cell units and turns it into physics chains, scaled by the
 * cell size and shifted by the collider's offset, when shapes are built.
 */
#include "engine/tiles/TileChunkCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void TileChunkCollider::SetChains(const std::vector<OutlineChain>& chains, Vector2 cellSize) {
  chains_ = chains;
  cellSize_ = cellSize;
  ShapeChanged();
}

void TileChunkCollider::BuildShapes(ShapeBuilder& out) const {
  auto local = [&](Vector2Int p) {
    return Vector2{p.x * cellSize_.x + offset().x, p.y * cellSize_.y + offset().y};
  };
  std::vector<Vector2> points;
  for (const OutlineChain& chain : chains_) {
    points.clear();
    for (Vector2Int p : chain.points) points.push_back(local(p));
    // An open chain needs its ghost points so contacts stay smooth across the seam.
    if (chain.loop)
      out.AddChain(points, true, std::nullopt, std::nullopt);
    else
      out.AddChain(points, false, local(chain.prevGhost), local(chain.nextGhost));
  }
}

}  // namespace dr
