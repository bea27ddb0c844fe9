/*
 * Turns saved text into a range-checked record, whose counter then numbers new structures and
 * whose list is searched by number.
 */
#include "world/BuildData.h"

#include <algorithm>

std::optional<BuildData> BuildData::FromText(std::string_view text, std::string* why) {
  dr::JsonError error;
  std::optional<BuildData> record = dr::ParseRecord<BuildData>(text, &error);
  if (!record) {
    if (why) *why = error.ToString();
    return std::nullopt;
  }
  auto outside = [](int n) { return n < 0 || n > kMaxId; };
  if (outside(record->idIndex)) {
    if (why) *why = "idIndex " + std::to_string(record->idIndex) + " is out of range";
    return std::nullopt;
  }
  for (const MasterBuildData& build : record->masterBuilds) {
    if (outside(build.buildId)) {
      if (why) *why = "buildId " + std::to_string(build.buildId) + " is out of range";
      return std::nullopt;
    }
    // With idIndex 3 and a record numbered 7, the counter becomes 7 and the next Add hands out 8.
    record->idIndex = std::max(record->idIndex, build.buildId);
  }
  return record;
}

MasterBuildData* BuildData::Add(int kind) {
  // Tested before the increment, so a refused call changes neither counter nor list.
  if (idIndex >= kMaxId) return nullptr;
  idIndex += 1;
  // Growing the vector can move its records, so pointers from earlier Add or Find calls must not
  // be kept past this.
  MasterBuildData& record = masterBuilds.emplace_back();
  record.buildId = idIndex;
  record.buildIndex = kind;
  return &record;
}

MasterBuildData* BuildData::Find(int buildId) {
  for (MasterBuildData& record : masterBuilds)
    if (record.buildId == buildId) return &record;
  return nullptr;
}
