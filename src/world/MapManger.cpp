/*
 * Streams an endless underground in and out of memory, band by band, around the watched objects.
 * Each fixed step works out the wanted band numbers, reads or generates the missing ones, then
 * saves and drops the rest. A band's map entry exists before its content does: a worker reads the
 * file, and a callback queued on the main thread replaces the placeholder, so lookups must cope
 * with bands that have no records. Painting and erasing run as coroutines, one row per fixed step,
 * and check the map again as they go because the band may have left or returned meanwhile.
 */
#include "world/MapManger.h"

#include <algorithm>
#include <cmath>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLayer.h"
#include "world/OreData.h"
#include "world/OreMarks.h"

// Defined here, where dr::Tile is a complete type: the header just declares it, and the unique_ptr
// member needs the full type to delete it.
MapManger::MapManger() = default;
MapManger::~MapManger() = default;

namespace {
// The stored fields of two bands' cells are the same.
bool SameCells(const std::vector<ItemAssets>& a, const std::vector<ItemAssets>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const ItemAssets& x = a[i];
    const ItemAssets& y = b[i];
    if (x.oreId != y.oreId || x.life != y.life || x.angle != y.angle || x.blocType != y.blocType ||
        x.maxLife != y.maxLife)
      return false;
  }
  return true;
}
}  // namespace

void MapManger::Awake() {
  SceneContext::Of(*this).world = this;
  AddWorldDumpKey();
  // The saver captures this, so OnDestroy has to take it out again by the id kept here.
  saverId_ = SaveService::Add(
      "world", [this](const SaveService::Request& request) { SaveWorld(request.everything); });
}

void MapManger::OnDestroy() { SaveService::Remove(saverId_); }

void MapManger::Start() {
  tileItem = std::make_unique<TileItem>();
  baseTile = std::make_unique<dr::Tile>();
  // Must come before the first band is created: loading replaces buildData, and would discard a
  // structure CreateBuild had already added.
  LoadBuildJsonData();
}

void MapManger::AddWatched(dr::GameObject* object) { MapLook.emplace_back(object); }

void MapManger::FixedUpdate() {
  // The settings screen may have turned the ore marks on or off.
  if (OreMarks::Refresh()) ShowOreMarks();
  LoadMapItemAssets();
}

void MapManger::SaveWorld(bool everything) {
  SaveMapItemAssets(everything);
  SaveBuildJsonDataAsync(everything);
}

// ------------------------------------------------------------------ records

ItemAssets* MapManger::FindTileData(dr::Vector3Int cell) {
  // Rows above the surface are turned away first, since the band and index arithmetic holds for y
  // <= -1 alone. Records lie row by row: cell (5, -13) is row 12, so band 2, index 40 * 2 + 5 =
  // 85. The pointer is good until the band is dropped or its records are replaced.
  if (cell.y > -1 || cell.x < 0 || cell.x >= groupCol) return nullptr;
  auto it = LoadedMapItemAssets.find(BandOf(cell.y));
  if (it == LoadedMapItemAssets.end()) return nullptr;
  const size_t index = static_cast<size_t>(groupCol * ((-cell.y - 1) % groupRow) + cell.x);
  // A placeholder (band still being read, or unreadable) has no records.
  if (index >= it->second.tileItems.size()) return nullptr;
  return &it->second.tileItems[index];
}

ItemAssets& MapManger::GetTileData(dr::Vector3Int cell) {
  if (ItemAssets* record = FindTileData(cell)) return *record;
  throw MapLookupError("no tile record at (" + std::to_string(cell.x) + ", " +
                       std::to_string(cell.y) + ")");
}

void MapManger::SetTileData(dr::Vector3Int cell, const ItemAssets& assets) {
  GetTileData(cell) = assets;
}

// ------------------------------------------------------------------ streaming

bool MapManger::WantedBands(std::vector<int>& wanted) {
  wanted.clear();
  for (size_t i = 0; i < MapLook.size(); ++i) {
    dr::GameObject* watched = MapLook[i].Get();
    if (!watched) {
      // The entry that moves into this place waits for the next step.
      MapLook.erase(MapLook.begin() + static_cast<long>(i));
      continue;
    }
    const float y = watched->transform()->position().y;
    // At y = -25 this gives ceil(2.5) + 1 = 4, and with lookReach 10 the loop asks for bands 2 to
    // 4: the object's own band 3 and one on either side. A lookReach of 25 makes extra 2, so the
    // range widens to 0 to 6 and band 0 is left out.
    const int e = static_cast<int>(std::ceil(-y / static_cast<float>(groupRow))) + 1;
    // Reached from y = 10 upward. The caller then neither loads nor drops a band in this step,
    // whatever the other watched objects need.
    if (e < 1) return false;
    const int extra = std::max(0, (lookReach - 10 + groupRow - 1) / groupRow);
    for (int b = e - 2 - extra; b <= e + extra; ++b)
      if (b >= 1) wanted.push_back(b);
  }
  return true;
}

// With no watched object left the list is empty but still valid, so the removal drops all bands.
void MapManger::LoadMapItemAssets() {
  std::vector<int> wanted;
  if (!WantedBands(wanted)) return;
  LoadOrCreateMap(wanted);
  RemoveMapItemAssets(wanted);
}

void MapManger::LoadOrCreateMap(const std::vector<int>& loadIndex) {
  for (int b : loadIndex) {
    if (LoadedMapItemAssets.count(b)) continue;
    // Registered first, so a number that repeats in the list is handled once.
    MapItemAssets& band = LoadedMapItemAssets[b];
    const std::string saveName = MapItemAssets::SaveName(b);
    // A band dropped a moment ago may exist only as a write under way or as content kept from a
    // failed one. Without these two checks it would be generated anew and its digging lost.
    if (JsonUtil::instance().isFile(saveName) || MapItemAssets::WritePending(saveName) ||
        MapItemAssets::HasUnsaved(saveName)) {
      LoadAsync(
          saveName,
          [this, b](MapItemAssets record, bool fromFile) {
            DR_LOG_INFO("LoadAsync: {}", record.groupIndex);
            if (fromFile) {
              // Copied before the record is moved and before OpenPending changes it, so cells
              // opened on arrival make the band differ from its file and get saved.
              onDisk_[b] = record.tileItems;
            } else {
              // The file is older than this content; with no entry here SaveBand cannot take the
              // band for unchanged.
              onDisk_.erase(b);
            }
            LoadedMapItemAssets[b] = std::move(record);
            OpenPending(LoadedMapItemAssets[b], b);
            DrawMapsGroup(&LoadedMapItemAssets[b]);
          },
          [this, b] {
            // Unreadable (kept aside) or gone: made anew as a missing band is,
            // so there is no hole; only this band's digging is lost.
            auto it = LoadedMapItemAssets.find(b);
            // The band may have been dropped during the read, or filled by another one; in both
            // cases there is nothing to make.
            if (it == LoadedMapItemAssets.end() || it->second.HoldsBand()) return;
            onDisk_.erase(b);
            CreateBand(it->second, b);
          });
      continue;
    }
    CreateBand(band, b);
  }
}

void MapManger::CreateBand(MapItemAssets& band, int b) {
  band.tileItems.clear();
  band.tileItems.reserve(static_cast<size_t>(groupRow * groupCol));
  for (int i = 0; i < groupRow; ++i) {
    for (int j = 0; j < groupCol; ++j) {
      ItemAssets cell;
      // Generation depth runs ten ahead of the row number: row 4 of band 3 is y = -25 and gets
      // depth 34, the same value GenerationDepth(-25) returns when the cell is painted.
      FillNewCell(cell, groupRow * b + i);
      band.tileItems.push_back(cell);
    }
  }
  // Needs the full set of records, since it writes into them by index. It precedes OpenPending so
  // that a new anchor is recognised there and left standing.
  CreateBuild(band, b);
  band.groupIndex = b;
  OpenPending(band, b);
  DrawMapsGroup(&band);
}

void MapManger::RemoveMapItemAssets(const std::vector<int>& loadIndex) {
  // The keys are copied because the loop below erases from the map.
  std::vector<int> keys;
  for (auto& [key, band] : LoadedMapItemAssets) keys.push_back(key);
  for (int key : keys) {
    if (std::find(loadIndex.begin(), loadIndex.end(), key) != loadIndex.end()) continue;
    MapItemAssets& band = LoadedMapItemAssets[key];
    for (ItemAssets& record : band.tileItems) {
      dr::GameObject* object = record.ryan.Get();
      if (!object) continue;
      // Hazards and structures (ids of 0 or less) are destroyed, while ore objects go back through
      // OreData.
      if (record.oreId <= 0) {
        dr::Object::Destroy(object);
      } else if (OreData* ores = SceneContext::Of(*this).ores.Get()) {
        ores->Remove(object);
      }
    }
    SaveBand(band, false);
    // Follows SaveBand, which may just have stored an entry for this band.
    onDisk_.erase(key);
    LoadedMapItemAssets.erase(key);
    drawnRows.BandDropped(key);
    StartCoroutine(MapsDeal(key, [this, key](int c, int r) {
      // If the band is back in memory the erasing stops, or it would wipe rows the new drawing has
      // painted.
      if (LoadedMapItemAssets.count(key)) return false;
      SetTile({c, -(r + 1), 0}, nullptr, true);
      return true;
    }));
  }
  if (keys.size() != LoadedMapItemAssets.size()) ReturnLoosePickups();
}

void MapManger::DrawMapsGroup(const MapItemAssets* mapItemAssets) {
  if (!mapItemAssets) return;
  const int b = mapItemAssets->groupIndex;
  DR_LOG_INFO("{}", b);
  drawnRows.BandStarted(b);
  // Looks the band up by number for each cell instead of keeping the pointer, which would dangle
  // once the band is dropped. False ends the whole drawing; true with nothing painted just moves
  // on to the next cell.
  auto paint = [this, b](int c, int r) {
    auto it = LoadedMapItemAssets.find(b);
    if (it == LoadedMapItemAssets.end()) return false;
    if (r == 0 && Land && Land->HasTile({c, -1})) return true;
    const size_t index = static_cast<size_t>(c + groupCol * (r % groupRow));
    // The band's record as it is now (the file's record may have replaced
    // the placeholder since drawing began).
    if (index >= it->second.tileItems.size()) return true;
    ItemAssets& record = it->second.tileItems[index];
    if (!(record.life > 0) && record.life != -1) return true;
    SetTile({c, -(r + 1), 0}, &record, true);
    return true;
  };
  StartCoroutine(MapsDeal(b, [this, paint](int c, int r) {
    if (!paint(c, r)) return false;
    // A row counts as drawn after its last column, so a drawing cut short never reports a partly
    // painted row.
    if (c == groupCol - 1) drawnRows.RowDrawn(r);
    return true;
  }));
}

// Walks the band's rows from the top, band 3 being rows 20 to 29, and waits for a fixed step after
// each. The callback is taken by value so that it lives in the coroutine across those waits.
dr::Routine MapManger::MapsDeal(int groupIndex, std::function<bool(int, int)> callback) {
  const int first = groupRow * (groupIndex - 1);
  const int end = groupRow * groupIndex;
  DR_LOG_INFO("startRow: {}, row: {}", first, end);
  for (int r = first; r < end; ++r) {
    for (int c = 0; c < groupCol; ++c)
      if (!callback(c, r)) co_return;
    co_await dr::WaitForFixedUpdate();
  }
}

void MapManger::LoadAsync(const std::string& pathName,
                          std::function<void(MapItemAssets, bool)> callback,
                          std::function<void()> unreadable) {
  // The worker gets copies of the path and sizes and does not touch the manager; results travel
  // back through QueueOnMainThread. Either callback or unreadable is queued, not both.
  Loom::RunAsync(
      [pathName, callback = std::move(callback), unreadable = std::move(unreadable),
       rows = groupRow, cols = groupCol] {
        JsonUtil& store = JsonUtil::instance();
        std::optional<MapItemAssets> record;
        std::string why;
        if ((record = MapItemAssets::TakeUnsaved(pathName))) {
          // Its last write failed: what it held then is newer than its file.
          auto shared = std::make_shared<MapItemAssets>(std::move(*record));
          Loom::QueueOnMainThread([callback, shared] { callback(std::move(*shared), false); });
          return;
        }
        try {
          std::optional<std::string> text = store.LoadText(pathName);
          if (!text) {  // gone meanwhile
            Loom::QueueOnMainThread(unreadable);
            return;
          }
          const int band = MapItemAssets::BandOfSaveName(pathName).value_or(-1);
          record = MapItemAssets::FromText(*text, band, static_cast<size_t>(rows * cols), &why);
        } catch (const SaveError& e) {
          why = e.what();  // too large, or the read itself failed
        }
        if (!record) {
          // Kept aside, so no later save of this band can destroy it.
          DR_LOG_ERROR("band file {} cannot be read: {}", pathName, why);
          store.KeepAside(pathName);
          Loom::QueueOnMainThread(unreadable);
          return;
        }
        DR_LOG_INFO("加载成功");
        auto shared = std::make_shared<MapItemAssets>(std::move(*record));
        Loom::QueueOnMainThread([callback, shared] { callback(std::move(*shared), true); });
      },
      pathName);
}

void MapManger::SaveMapItemAssets(bool everything) {
  // Bands whose write failed after they were dropped are written again too
  // (one still in memory is written below with its newer content, whatever
  // its file was last handed).
  for (const MapItemAssets& band : MapItemAssets::TakeAllUnsaved()) {
    if (!LoadedMapItemAssets.count(band.groupIndex)) {
      band.SaveAsset();
    } else {
      // Forgetting what the file was handed makes the SaveBand call below write this band even
      // when its cells have not changed since.
      onDisk_.erase(band.groupIndex);
    }
  }
  for (auto& [key, band] : LoadedMapItemAssets) SaveBand(band, everything);
}

void MapManger::SaveBand(const MapItemAssets& band, bool everything) {
  if (!band.HoldsBand()) {
    band.SaveAsset();  // says why a placeholder is not written
    return;
  }
  auto it = onDisk_.find(band.groupIndex);
  if (!everything && it != onDisk_.end() && SameCells(it->second, band.tileItems)) return;
  band.SaveAsset();
  // Records what was handed over, not what has landed. If the write fails, TakeUnsaved or
  // TakeAllUnsaved brings the content back and the entry is erased.
  onDisk_[band.groupIndex] = band.tileItems;
}

// ------------------------------------------------------------------ generation

TileItem* MapManger::CreateRandMapByDeep(int deep) {
  if (!tileItem) tileItem = std::make_unique<TileItem>();
  const OreData* catalogue = SceneContext::Of(*this).ores.Get();
  const int n = catalogue ? static_cast<int>(catalogue->ores.size()) : 0;
  int total = 0;
  for (int k = 0; k < n; ++k) {
    // Ore k is centred at depth c and its weight falls by one per row of distance. With four ores
    // the centres are 0, 1000, 2000 and 3000; at depth 500 the first two weigh 300 each and the
    // others nothing.
    const int c = (max * k) / (n + 1);
    const int w = overSpace - std::abs(c - deep);
    if (w >= 1) total += w;
  }
  int choice = 0;
  // About a quarter of the cells draw for an ore. With no ore in reach total is 0, the loop skips
  // them all and the cell stays plain ground.
  if (dr::Random::Range(0, 100) <= 24) {
    const int r = dr::Random::Range(0, total);
    int sum = 0;
    for (int k = 0; k < n; ++k) {
      const int c = (max * k) / (n + 1);
      const int w = overSpace - std::abs(c - deep);
      if (w < 1) continue;
      sum += w;
      if (sum >= r) {
        choice = k + 1;
        break;
      }
    }
  }
  tileItem->oreId = choice;
  // The same object is handed out on each call, so the caller must read oreId before calling
  // again.
  return tileItem.get();
}

void MapManger::FillNewCell(ItemAssets& record, int d) {
  record.oreId = CreateRandMapByDeep(d)->oreId;
  record.life = ItemAssets::kUnsetLife;
  // Starts at depth 101, which is y = -92. Of 1000 draws, 0 to 2 give the first hazard and 3 to 5
  // the second, replacing the ore chosen above.
  if (d > hazardDepth) {
    const int u = dr::Random::Range(0, 1000);
    if (u <= 2) {
      record.oreId = -1;
      record.life = 1;
    } else if (u <= 5) {
      record.oreId = -2;
      record.life = 1;
    }
  }
}
