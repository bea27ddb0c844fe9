// Tile damage: one attack on one cell, for the drill and the bombs alike.
#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "world/MapManger.h"
#include "world/OreData.h"

TileHit MapManger::DamageTile(dr::Vector3Int cell, const TileAttack& attack) {
  TileHit hit;
  ItemAssets* record = FindTileData(cell);
  // Without skipEmpty an already empty cell goes through the whole break again.
  if (!record || (attack.skipEmpty && record->life <= 0)) return hit;
  hit.record = record;
  hit.oreId = record->oreId;
  record->life -= attack.atk;
  // Drawn from the lowered life; if the cell breaks, SetTile below clears the crack again.
  if (attack.showCrack) SetXiaoTile(cell);
  if (record->life > 0) {
    hit.result = TileHit::Result::Damaged;
    return hit;
  }
  hit.result = TileHit::Result::Broken;
  // Overkill is cut to exactly 0, as 30 - 50 would leave -20: GetLandOreDir and CreateOre
  // recognise an open cell by life == 0.
  record->life = 0;
  if (attack.depthRecord && attack.depth < *attack.depthRecord) *attack.depthRecord = attack.depth;
  OreData* ores = attack.dropPickup ? SceneContext::Of(*this).ores.Get() : nullptr;
  if (ores && record->oreId >= 1) {
    hit.pickup = ores->GetSpriteById(record->oreId);
    if (hit.pickup)
      hit.pickup->transform()->SetPosition(
          {cell.x + 0.5f, cell.y + 0.5f, static_cast<float>(cell.z)});
  }
  SetTile(cell, nullptr, false);
  return hit;
}
