#pragma once
/// One-sided chains of segments (Box2D chain shapes), for terrain. Each chain
/// is solid on its left: walking along it, open space lies to the right, so a
/// counter-clockwise loop encloses solid ground. Bodies pass through a chain
/// from behind; raycasts see it from both sides (Box2D's chain raycast).
///
/// Ghost vertices: an open chain that continues in a neighbouring chain (the
/// next chunk of a tile layer) names the vertex before its first point and
/// after its last; Box2D then treats the joint as smooth and a body sliding
/// across it does not catch. Without ghosts the end segments are continued
/// straight. Points closer than 7.5 mm are merged; chains with too few
/// points are left out.
#include <optional>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace dr {

class ChainCollider2D : public Collider2D {
 public:
  struct Chain {
    std::vector<Vector2> points;                  ///< object-local space (offset added)
    bool loop = false;                            ///< the last point joins the first
    std::optional<Vector2> prevGhost, nextGhost;  ///< open chains only
  };

  const std::vector<Chain>& chains() const { return chains_; }
  /// Replaces every chain at once (one rebuild).
  void SetChains(std::vector<Chain> chains);
  void ClearChains() { SetChains({}); }

 protected:
  void BuildShapes(ShapeBuilder& out) const override;

 private:
  std::vector<Chain> chains_;
};

}  // namespace dr
