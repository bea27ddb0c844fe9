/*
 * Compares a monster's height with the loaded bands and destroys it when its band is absent.
 */
#include "monsters/StrayCheck.h"

#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "monsters/BaseMaster.h"
#include "monsters/MasterMather.h"
#include "world/MapManger.h"

bool StrayCheck::IsStranded(const MapManger& map, dr::Vector3 at) {
  // A monster that fell out of the world's numbers has nothing under it.
  if (!std::isfinite(at.y)) return true;
  // Floor, not plain truncation: y = -0.3 must give row -1, below the surface, where a bare cast
  // would give 0.
  const int cellY = static_cast<int>(std::floor(at.y));
  if (cellY >= 0) return false;
  return map.LoadedMapItemAssets.count(map.BandOf(cellY)) == 0;
}

bool StrayCheck::RemoveIfStranded(BaseMaster& monster) {
  const MapManger* map = SceneContext::Active().world.Get();
  // A dead monster is left alone, so its nest does not also count it as strayed.
  if (!map || monster.IsDead()) return false;
  if (!IsStranded(*map, monster.transform()->position())) return false;
  dr::Transform* parent = monster.transform()->parent();
  if (MasterMather* nest = parent ? parent->gameObject()->GetComponent<MasterMather>() : nullptr)
    ++nest->strayed;
  dr::Object::Destroy(monster.gameObject());
  return true;
}
