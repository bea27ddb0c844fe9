#include "world/GroundRuleTile.h"

#include <cmath>

#include "engine/tiles/TileLayer.h"

const GroundRuleTile::Stage* GroundRuleTile::StageFor(dr::Vector2Int cell) const {
  if (stages.empty()) return nullptr;
  // Flooring keeps both sub-rows of a world row at one depth: with 2 sub-cells, rows -1 and -2
  // give depth 1, and row -3 gives 2.
  const int depth =
      -static_cast<int>(std::floor(static_cast<float>(cell.y) / static_cast<float>(subCells)));
  // Cells above the first stage's start still use it. The last match wins, which is why the stages
  // must be in increasing order.
  const Stage* chosen = &stages.front();
  for (const Stage& s : stages)
    if (depth >= s.fromDepth) chosen = &s;
  return chosen;
}

uint8_t GroundRuleTile::GroundMask(const dr::TileLayer& layer, dr::Vector2Int cell) const {
  const int side = worldColumns * subCells;
  const bool nearSide = worldColumns > 0 && (cell.x <= 0 || cell.x >= side - 1);
  // Away from the sides and without a second layer, the plain neighbour mask gives the same
  // answer.
  if (!alsoSolid && !nearSide) return NeighbourMask(layer, cell);
  uint8_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    const dr::Vector2Int n{cell.x + kOffsets[i].x, cell.y + kOffsets[i].y};
    if (worldColumns > 0 && (n.x < 0 || n.x >= side)) {
      mask = static_cast<uint8_t>(mask | (1u << i));
      continue;
    }
    // Plain division would round negative sub-cells toward zero: -1 / 2 is 0, while this gives -1,
    // the world cell that holds it.
    const auto floorDiv = [this](int v) {
      return v >= 0 ? v / subCells : -((-v + subCells - 1) / subCells);
    };
    if (IsSame(layer.GetTile(n)) ||
        (alsoSolid && alsoSolid->HasTile({floorDiv(n.x), floorDiv(n.y)})))
      mask = static_cast<uint8_t>(mask | (1u << i));
  }
  return mask;
}

dr::TileLook GroundRuleTile::GetLook(const dr::TileLayer& layer, dr::Vector2Int cell) const {
  const Stage* stage = StageFor(cell);
  if (!stage) return RuleTile::GetLook(layer, cell);
  const uint8_t mask = GroundMask(layer, cell);
  if (mask == 0xFF && !stage->cellLooks.empty()) {
    // The world cell (sub-cells shifted down, so negative rows floor) picks
    // a look that stays put when redrawn; the sub-cell picks its quarter.
    const int wx = cell.x >> 1, wy = cell.y >> 1;
    uint32_t h = static_cast<uint32_t>(wx) * 374761393u + static_cast<uint32_t>(wy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    const auto& look = stage->cellLooks[h % stage->cellLooks.size()];
    // Half the cells show their look mirrored: twice the looks for nothing,
    // and no cell-sized pattern repeats across a screen.
    const bool mirrored = (h >> 20) & 1;
    // y grows upward: the upper sub-cell (odd row) shows the top quarters;
    // a mirrored cell shows its right quarter on its left.
    const int column = (cell.x & 1) ^ (mirrored ? 1 : 0);
    const size_t quarter = static_cast<size_t>(column + ((cell.y & 1) ? 0 : 2));
    return {look[quarter], 0, mirrored, false};
  }
  return stage->pieces.LookFor(mask);
}

const dr::Sprite* GroundRuleTile::GetSprite(const dr::TileLayer& layer, dr::Vector2Int cell) const {
  return GetLook(layer, cell).sprite;
}
