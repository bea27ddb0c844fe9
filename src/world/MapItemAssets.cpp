#include "world/MapItemAssets.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Log.h"

namespace {
std::mutex pendingLock;
std::multiset<std::string> pendingWrites;
// The content of bands whose last write failed, by save name: the newest
// state of those bands until a write of them succeeds.
std::map<std::string, std::shared_ptr<const MapItemAssets>> unsavedBands;

// Counts a write as pending from its start on the main loop to its end on the worker.
struct PendingWrite {
  std::string name;
  explicit PendingWrite(std::string n) : name(std::move(n)) {
    std::lock_guard lock(pendingLock);
    pendingWrites.insert(name);
  }
  ~PendingWrite() {
    std::lock_guard lock(pendingLock);
    pendingWrites.erase(pendingWrites.find(name));
  }
};
}  // namespace

std::optional<int> MapItemAssets::BandOfSaveName(std::string_view saveName) {
  constexpr std::string_view prefix = "Maps_mapto";
  if (!saveName.starts_with(prefix)) return std::nullopt;
  saveName.remove_prefix(prefix.size());
  int band = 0;
  auto [end, ec] = std::from_chars(saveName.data(), saveName.data() + saveName.size(), band);
  if (ec != std::errc() || end != saveName.data() + saveName.size()) return std::nullopt;
  return band;
}

std::optional<MapItemAssets> MapItemAssets::FromText(std::string_view text, int band,
                                                     size_t records, std::string* why) {
  dr::JsonError error;
  std::optional<MapItemAssets> record = dr::ParseRecord<MapItemAssets>(text, &error);
  if (!record) {
    if (why) *why = error.ToString();
    return std::nullopt;
  }
  const bool numberOk = band == kAnyBand ? record->groupIndex >= 1 : record->groupIndex == band;
  if (!numberOk || record->tileItems.size() != records) {
    if (why)
      *why = "band " + std::to_string(record->groupIndex) + " with " +
             std::to_string(record->tileItems.size()) + " records (expected " +
             (band == kAnyBand ? std::string("a band >= 1") : "band " + std::to_string(band)) +
             " with " + std::to_string(records) + ")";
    return std::nullopt;
  }
  return record;
}

bool MapItemAssets::WritePending(const std::string& saveName) {
  std::lock_guard lock(pendingLock);
  return pendingWrites.count(saveName) > 0;
}

void MapItemAssets::SaveAsset() const {
  if (!HoldsBand()) {
    DR_LOG_INFO("band placeholder {} not written", groupIndex);
    return;
  }
  const std::string saveName = SaveName(groupIndex);
  // A copy of the records, not the live band: the worker never reads what the
  // main loop may be changing.
  auto snapshot = std::make_shared<MapItemAssets>(*this);
  auto pending = std::make_shared<PendingWrite>(saveName);
  Loom::RunAsync(
      [snapshot, saveName, pending]() mutable {
        try {
          JsonUtil::instance().Save(saveName, *snapshot);
        } catch (const SaveError&) {
          // Kept, so a dropped band's digging is not lost with its failed write.
          std::lock_guard lock(pendingLock);
          unsavedBands[saveName] = snapshot;
          throw;
        }
        {
          std::lock_guard lock(pendingLock);
          unsavedBands.erase(saveName);  // jobs of one name run in order: this one is newest
        }
        pending.reset();  // takes the lock itself
      },
      saveName);
  DR_LOG_INFO("{}", saveName);
}

bool MapItemAssets::HasUnsaved(const std::string& saveName) {
  std::lock_guard lock(pendingLock);
  return unsavedBands.count(saveName) > 0;
}

std::optional<MapItemAssets> MapItemAssets::TakeUnsaved(const std::string& saveName) {
  std::lock_guard lock(pendingLock);
  auto it = unsavedBands.find(saveName);
  if (it == unsavedBands.end()) return std::nullopt;
  MapItemAssets band = *it->second;
  unsavedBands.erase(it);
  return band;
}

std::vector<MapItemAssets> MapItemAssets::TakeAllUnsaved() {
  std::lock_guard lock(pendingLock);
  std::vector<MapItemAssets> bands;
  for (auto& [name, band] : unsavedBands) bands.push_back(*band);
  unsavedBands.clear();
  return bands;
}

void MapItemAssets::SaveAsset(const std::string& authoredName) {
  name = "Maps_" + authoredName;
  JsonUtil::instance().Save(name, *this);
}
