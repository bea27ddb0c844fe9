// Prebuilt structures: which bands get one, placing it in a new band, and the
// structure file that remembers the state of their nests.
#include <string>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "world/MapManger.h"

void MapManger::LoadBuildJsonData() {
  buildData = BuildData{};
  JsonUtil& store = JsonUtil::instance();
  std::string why;
  try {
    std::optional<std::string> text = store.LoadText(buildPath);
    if (!text) return;
    if (std::optional<BuildData> record = BuildData::FromText(*text, &why)) {
      buildData = std::move(*record);
      buildText_ = dr::ToJson(buildData);  // what the file holds: not written again unchanged
      return;
    }
  } catch (const std::exception& e) {
    why = e.what();
  }
  // Kept aside, so no later save can destroy what a player might recover;
  // the game goes on as if no structure had been recorded.
  DR_LOG_ERROR("structure file {} cannot be read: {}", buildPath, why);
  store.KeepAside(buildPath);
}

void MapManger::SaveBuildJsonData() {
  DR_LOG_INFO("SaveBuildJsonData");
  try {
    JsonUtil::instance().Save(buildPath, buildData);
  } catch (const std::exception& e) {
    DR_LOG_ERROR("structure file {} not written: {}", buildPath, e.what());
  }
}

void MapManger::SaveBuildJsonDataAsync(bool everything) {
  // Serialised here, on the main loop: the worker only writes the text.
  std::string text = dr::ToJson(buildData);
  if (!everything && text == buildText_) return;
  buildText_ = text;
  Loom::RunAsync(
      [path = buildPath, text = std::move(text)] {
        try {
          JsonUtil::instance().SaveText(path, text);
        } catch (const std::exception& e) {
          DR_LOG_ERROR("structure file {} not written: {}", path, e.what());
        }
      },
      buildPath);
}

MasterBuildData* MapManger::GetBuildData(int buildId) { return buildData.Find(buildId); }

dr::Template MapManger::LoadBuild(int buildId) {
  const int fallback = buildId > 1 ? 1 : 0;
  int kind = fallback;
  if (const MasterBuildData* record = GetBuildData(buildId)) {
    kind = record->buildIndex;
    if (kind < 0 || kind >= static_cast<int>(allBuildPrb.size())) {
      // An edited or foreign file: show the fallback instead of reading past the list.
      DR_LOG_ERROR("structure {} has kind {}, which does not exist", buildId, kind);
      kind = fallback;
    }
  }
  if (kind >= static_cast<int>(allBuildPrb.size())) return {};
  return allBuildPrb[static_cast<size_t>(kind)].build;
}

int MapManger::BuildKindFor(int a) {
  switch (a) {
    case 60:
      return 0;
    case 120:
      return 1;
    case 420:
      return 3;
    case 1020:
      return 4;
    case 5000:
      return 3;
    case 220:
    case 2000:
      return 2;
    default:
      break;
  }
  if (a > 20 && (a - 20) % 200 == 0) return 2;
  return -1;
}

void MapManger::CreateBuild(MapItemAssets& band, int groupIndex) {
  const int kind = BuildKindFor(groupRow * groupIndex);
  if (kind < 0 || kind >= static_cast<int>(allBuildPrb.size())) return;
  const BuildAllAssets& assets = allBuildPrb[static_cast<size_t>(kind)];
  const int w = assets.width, h = assets.height;
  // A kind that would leave the band cannot be placed (its content is checked
  // when it is loaded; this keeps a bad one from writing past the records).
  if (w < 1 || h < 1 || w > groupCol || h > groupRow) return;
  const MasterBuildData* record = buildData.Add(kind);
  if (!record) return;

  const int x = dr::Random::Range(0, groupCol - w);
  DR_LOG_INFO("buildIndex: {}, buildX: {}, width: {}, range: {}", kind, x, w, groupCol - w);
  std::string cleared;
  for (int i = 0; i < h; ++i) {
    for (int j = x; j < x + w; ++j) {
      const size_t index = static_cast<size_t>(j + groupCol * i);
      ItemAssets& cell = band.tileItems[index];
      cell.oreId = 0;
      cell.life = 0;
      cleared += std::to_string(index);
      cleared += ' ';
    }
  }
  // The cleared indices on one line: 400 lines would cost more than the band.
  DR_LOG_INFO("{}", cleared);
  ItemAssets& anchor = band.tileItems[static_cast<size_t>(x)];
  anchor.oreId = -1000 - record->buildId;
  anchor.life = 1;
}
