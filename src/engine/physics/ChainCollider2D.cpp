/*
 * Stores chains and feeds them, shifted by the offset, to the shape builder whenever the base
 * rebuilds.
 */
#include "engine/physics/ChainCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace dr {

void ChainCollider2D::SetChains(std::vector<Chain> chains) {
  chains_ = std::move(chains);
  ShapeChanged();
}

void ChainCollider2D::BuildShapes(ShapeBuilder& out) const {
  Vector2 shift = offset();
  for (const Chain& chain : chains_) {
    std::vector<Vector2> points;
    for (const Vector2& p : chain.points) points.push_back(p + shift);
    // Ghosts need the same shift as the points to stay in line; an absent ghost stays absent.
    auto moved = [&](const std::optional<Vector2>& g) {
      return g ? std::optional(*g + shift) : std::nullopt;
    };
    out.AddChain(points, chain.loop, moved(chain.prevGhost), moved(chain.nextGhost));
  }
}

}  // namespace dr
