/*
 * Chooses the wall sprite behind each world cell from its stratum, its look and its shadowed
 * sides. Attach gives the backdrop a callback into For, which asks ShadowSides, which in turn asks
 * Ground about neighbouring sub-cells, two per world cell each way. No result is stored here, so
 * each pick reads the terrain as it then stands.
 */
#include "world/TunnelWall.h"

#include <cmath>

#include "engine/render/TiledSpriteRenderer.h"
#include "engine/tiles/TileLayer.h"
#include "world/GroundRuleTile.h"

bool TunnelWall::Ground(int subX, int subY) const {
  const int n = ground ? ground->subCells : 2;
  if (ground && ground->worldColumns > 0 && (subX < 0 || subX >= ground->worldColumns * n))
    return true;
  if (terrain->HasTile({subX, subY})) return true;
  if (!ground || !ground->alsoSolid) return false;
  // Rounds down where plain division would round toward zero: with n = 2, -1 gives -1 and -3 gives
  // -2.
  const auto floorDiv = [n](int v) { return v >= 0 ? v / n : -((-v + n - 1) / n); };
  return ground->alsoSolid->HasTile({floorDiv(subX), floorDiv(subY)});
}

int TunnelWall::ShadowSides(dr::Vector2Int c) const {
  if (!terrain) return 0;
  const int x = 2 * c.x, y = 2 * c.y;
  int sides = 0;
  if (Ground(x, y + 2) || Ground(x + 1, y + 2)) sides |= kUp;
  if (Ground(x - 1, y) || Ground(x - 1, y + 1)) sides |= kLeft;
  if (Ground(x + 2, y) || Ground(x + 2, y + 1)) sides |= kRight;
  if (Ground(x, y - 1) || Ground(x + 1, y - 1)) sides |= kDown;
  return sides;
}

const dr::Sprite* TunnelWall::For(dr::Vector2Int c) const {
  if (!terrain || stages.empty()) return nullptr;
  const int x = 2 * c.x, y = 2 * c.y;
  if (terrain->HasTile({x, y}) && terrain->HasTile({x + 1, y}) && terrain->HasTile({x, y + 1}) &&
      terrain->HasTile({x + 1, y + 1}))
    return nullptr;
  size_t stage = 0;
  if (ground && !ground->stages.empty())
    if (const GroundRuleTile::Stage* s = ground->StageFor({x, y}))
      stage = static_cast<size_t>(s - ground->stages.data());
  const auto& looks = stages[std::min(stage, stages.size() - 1)];
  if (looks.empty()) return nullptr;
  // Depends on the cell alone, so its look stays put between calls; unsigned arithmetic lets
  // negative coordinates wrap.
  uint32_t h = static_cast<uint32_t>(c.x) * 2654435761u ^ static_cast<uint32_t>(c.y) * 40503u;
  h = (h ^ (h >> 15)) * 2246822519u;
  h ^= h >> 13;
  return looks[h % looks.size()][static_cast<size_t>(ShadowSides(c))];
}

void TunnelWall::Attach(dr::TiledSpriteRenderer& backdrop) const {
  backdrop.sprite = stages.empty() || stages.front().empty() ? nullptr : stages.front().front()[0];
  backdrop.scrollFactor = 0;
  backdrop.pick = [this](const dr::Rect& r) {
    // The 0.01 absorbs rounding error: 2.995 lands in cell 3, not 2.
    return For(
        {static_cast<int>(std::floor(r.x + 0.01f)), static_cast<int>(std::floor(r.y + 0.01f))});
  };
}
