/*
 * Moves a hazard's claim from one tile record to the next as its position changes. SetGroup turns
 * the position into a band and an index, empties the record claimed last, fills the new one and
 * remembers the pair for the next call. StartRemoveLook restarts the delayed routine that takes
 * the top object off the world's MapLook list.
 */
#include "monsters/HazardCell.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/Routine.h"
#include "world/MapManger.h"

namespace {
std::vector<HazardCell*>& Registry() {
  static std::vector<HazardCell*> all;
  return all;
}
}  // namespace

const std::vector<HazardCell*>& HazardCell::All() { return Registry(); }

void HazardCell::Awake() {
  if (!TopObject) TopObject = gameObject();
  Registry().push_back(this);
}

void HazardCell::OnDestroy() { std::erase(Registry(), this); }

void HazardCell::SetGroup() {
  MapManger* map = SceneContext::Of(*this).world.Get();
  if (!map) return;
  const dr::Vector3 p = transform()->position();
  const int rows = map->groupRow, cols = map->groupCol;
  // The cell the world's own lookup finds: cell row y = -(r + 1) holds row r
  // of band r / rows + 1. (Worked out from -y alone, a hazard exactly on a
  // band's lower edge would claim that band's top row instead.)
  const int cellY = static_cast<int>(std::floor(p.y));
  // With 10 rows to a band, y = -12.3 gives cellY -13, r 12, band 2 and row 2; from y = 0 upwards
  // band and row are both 0.
  const int r = -cellY - 1;
  const int band = cellY > -1 ? 0 : r / rows + 1;
  const int row = cellY > -1 ? 0 : r % rows;
  const int index = static_cast<int>(p.x) + cols * row;
  auto recordAt = [map](int b, int i) -> ItemAssets* {
    auto it = map->LoadedMapItemAssets.find(b);
    if (it == map->LoadedMapItemAssets.end() || i < 0) return nullptr;
    if (static_cast<size_t>(i) >= it->second.tileItems.size()) return nullptr;
    return &it->second.tileItems[static_cast<size_t>(i)];
  };
  // The old record is emptied before the new one is written, so a hazard that claims the same cell
  // again keeps its claim.
  if (lastGroupIndex > 0) {
    if (ItemAssets* old = recordAt(lastGroupIndex, lastIndex)) {
      old->oreId = 0;
      old->life = 0;
      old->ryan = nullptr;
    }
  }
  if (ItemAssets* now = recordAt(band, index)) {
    now->oreId = Marker();
    now->life = 1;
    now->ryan = TopObject;
  }
  lastGroupIndex = band;
  lastIndex = index;
}

void HazardCell::StartRemoveLook() {
  // Without the stop, an earlier wait would end the watch less than 10 s after the last move.
  if (look) StopCoroutine(look);
  look = StartCoroutine(RemoveLook());
}

dr::Routine HazardCell::RemoveLook() {
  co_await dr::WaitForSeconds(10);
  MapManger* map = SceneContext::Of(*this).world.Get();
  if (!map) co_return;
  dr::GameObject* top = TopObject.Get();
  std::erase_if(map->MapLook, [top](const dr::Ref<dr::GameObject>& w) { return w.Get() == top; });
}
