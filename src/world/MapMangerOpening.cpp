// Opening the ground where the rig is put down: a rig placed inside solid
// cells would fall through them, since the ground's colliders stop bodies
// only from outside.
#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/MapManger.h"
#include "world/OreData.h"

namespace {
// A structure's anchor stays: its object owns the cells around it.
bool Openable(const ItemAssets& record) { return record.oreId > -1001; }

void LetGoOfObject(ItemAssets& record, OreData* ores) {
  dr::GameObject* object = record.ryan.Get();
  if (!object) return;
  if (record.oreId <= 0) {
    dr::Object::Destroy(object);
  } else if (ores) {
    ores->Remove(object);
  }
  record.ryan.Reset();
}
}  // namespace

void MapManger::OpenAsDrilled(dr::Vector3Int cell) {
  if (cell.y > -1 || cell.x < 0 || cell.x >= groupCol) return;
  ItemAssets* record = FindTileData(cell);
  if (!record) {
    // Not in memory yet: the band's records are emptied when they arrive.
    pendingOpenings_[BandOf(cell.y)].push_back(cell);
    return;
  }
  if (!Openable(*record) || record->life == 0) return;
  DR_LOG_INFO("cell ({}, {}) opened under the rig", cell.x, cell.y);
  LetGoOfObject(*record, SceneContext::Of(*this).ores.Get());
  record->life = 0;
  SetTile(cell, nullptr, false);  // clears it and uncovers a hidden neighbour, as a break does
}

std::optional<bool> MapManger::IsSolid(dr::Vector3Int cell) {
  if (cell.y > -1) return false;
  const ItemAssets* record = FindTileData(cell);
  if (!record) return std::nullopt;
  // Hazards and structures stand in their cells as objects with colliders of
  // their own; only ground and ore are rock here.
  return record->oreId >= 0 && (record->life > 0 || record->HasUnsetLife());
}

void MapManger::OpenPending(MapItemAssets& band, int b) {
  auto it = pendingOpenings_.find(b);
  if (it == pendingOpenings_.end()) return;
  for (dr::Vector3Int cell : it->second) {
    const size_t index = static_cast<size_t>(groupCol * ((-cell.y - 1) % groupRow) + cell.x);
    if (index >= band.tileItems.size()) continue;
    ItemAssets& record = band.tileItems[index];
    // Not drawn yet: emptying the record is all; drawing turns the faces of
    // ores beside it toward the opening.
    if (Openable(record)) record.life = 0;
  }
  pendingOpenings_.erase(it);
}
