#include "world/MapItemAssets.h"

#include <mutex>
#include <set>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Log.h"

namespace {
std::mutex pendingLock;
std::multiset<std::string> pendingWrites;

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

std::optional<MapItemAssets> MapItemAssets::FromText(std::string_view text, size_t records,
                                                     std::string* why) {
  dr::JsonError error;
  std::optional<MapItemAssets> band = dr::ParseRecord<MapItemAssets>(text, &error);
  if (!band) {
    if (why) *why = error.ToString();
    return std::nullopt;
  }
  if (band->groupIndex < 1 || band->tileItems.size() != records) {
    if (why)
      *why = "band " + std::to_string(band->groupIndex) + " with " +
             std::to_string(band->tileItems.size()) + " records (expected a band >= 1 with " +
             std::to_string(records) + ")";
    return std::nullopt;
  }
  return band;
}

bool MapItemAssets::WritePending(const std::string& saveName) {
  std::lock_guard lock(pendingLock);
  return pendingWrites.count(saveName) > 0;
}

void MapItemAssets::SaveAsset() const {
  const std::string saveName = SaveName(groupIndex);
  // A copy of the records, not the live band: the worker never reads what the
  // main loop may be changing.
  auto snapshot = std::make_shared<MapItemAssets>(*this);
  auto pending = std::make_shared<PendingWrite>(saveName);
  Loom::RunAsync(
      [snapshot, saveName, pending]() mutable {
        JsonUtil::instance().Save(saveName, *snapshot);
        pending.reset();
      },
      saveName);
  DR_LOG_INFO("{}", saveName);
}

void MapItemAssets::SaveAsset(const std::string& authoredName) {
  name = "Maps_" + authoredName;
  JsonUtil::instance().Save(name, *this);
}
