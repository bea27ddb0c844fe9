#include "world/GroundRuleTile.h"

#include <cmath>

const GroundRuleTile::Stage* GroundRuleTile::StageFor(dr::Vector2Int cell) const {
  if (stages.empty()) return nullptr;
  const int depth = -static_cast<int>(std::floor(static_cast<float>(cell.y) / static_cast<float>(subCells)));
  const Stage* chosen = &stages.front();
  for (const Stage& s : stages)
    if (depth >= s.fromDepth) chosen = &s;
  return chosen;
}

dr::TileLook GroundRuleTile::GetLook(const dr::TileLayer& layer, dr::Vector2Int cell) const {
  const Stage* stage = StageFor(cell);
  if (!stage) return RuleTile::GetLook(layer, cell);
  const uint8_t mask = NeighbourMask(layer, cell);
  if (mask == 0xFF && !stage->fullVariants.empty()) {
    // A cheap hash of the cell picks a variant that stays put when redrawn.
    const uint32_t h = static_cast<uint32_t>(cell.x) * 73856093u ^ static_cast<uint32_t>(cell.y) * 19349663u;
    return {stage->fullVariants[(h >> 4) % stage->fullVariants.size()], 0, false, false};
  }
  return stage->pieces.LookFor(mask);
}

const dr::Sprite* GroundRuleTile::GetSprite(const dr::TileLayer& layer, dr::Vector2Int cell) const {
  return GetLook(layer, cell).sprite;
}
