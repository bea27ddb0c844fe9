// Loose pickups belong to the band they lie in: dropping the band returns them.
// The "world" dump key shows what a long run keeps alive.
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/SceneContext.h"
#include "engine/script/StateDump.h"

#include "world/MapManger.h"
#include "world/OreData.h"

void MapManger::ReturnLoosePickups() {
  OreData* ores = SceneContext::Of(*this).ores.Get();
  if (!ores) return;
  ores->ReturnLoose([this](dr::Vector3 at) {
    if (!std::isfinite(at.y)) return false;
    // Cell row y = -(r + 1) holds row r of band r / groupRow + 1.
    const int cellY = static_cast<int>(std::floor(at.y));
    const int row = cellY >= 0 ? 0 : -cellY - 1;
    return LoadedMapItemAssets.count(row / groupRow + 1) > 0;
  });
}

void MapManger::AddWorldDumpKey() {
  dr::StateDump::AddProvider("world", [] {
    nlohmann::ordered_json j;
    MapManger* map = SceneContext::Active().world.Get();
    if (!map) return j;
    j["loadedBands"] = nlohmann::ordered_json::array();
    for (const auto& [band, record] : map->LoadedMapItemAssets) j["loadedBands"].push_back(band);
    int watched = 0;
    for (const dr::Ref<dr::GameObject>& w : map->MapLook) watched += w ? 1 : 0;
    j["watched"] = watched;
    OreData* ores = SceneContext::Active().ores.Get();
    j["loosePickups"] = ores ? ores->LooseCount() : 0;
    return j;
  });
}
