// Loose pickups belong to the band they lie in: dropping the band returns them.
#include <cmath>

#include "world/MapManger.h"
#include "world/OreData.h"

void MapManger::ReturnLoosePickups() {
  if (!OreData::Instance) return;
  OreData::Instance->ReturnLoose([this](dr::Vector3 at) {
    if (!std::isfinite(at.y)) return false;
    // Cell row y = -(r + 1) holds row r of band r / groupRow + 1.
    const int cellY = static_cast<int>(std::floor(at.y));
    const int row = cellY >= 0 ? 0 : -cellY - 1;
    return LoadedMapItemAssets.count(row / groupRow + 1) > 0;
  });
}
