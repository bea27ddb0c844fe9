#pragma once
/// One band of ten world rows: 400 cell records, top row first, each row from
/// column 0 to 39. Saved as "Maps_mapto" + groupIndex.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "world/ItemAssets.h"

struct MapItemAssets {
  int groupIndex = 0;
  std::string name;
  std::vector<ItemAssets> tileItems;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("groupIndex", &MapItemAssets::groupIndex),
                         dr::Field("name", &MapItemAssets::name),
                         dr::Field("tileItems", &MapItemAssets::tileItems));
  }

  /// "Maps_mapto" + band number.
  static std::string SaveName(int groupIndex) { return "Maps_mapto" + std::to_string(groupIndex); }

  /// Writes this band to its file on a worker. The records are copied here, on
  /// the main loop, so digging can go on while the worker serialises.
  void SaveAsset() const;
  /// Reads a band file's text. Nothing (and `why` says what is wrong) unless
  /// it is a band record of a band >= 1 holding exactly `records` cells.
  static std::optional<MapItemAssets> FromText(std::string_view text, size_t records,
                                               std::string* why);

  /// True while a SaveAsset write of this save name has not finished. A band
  /// wanted again right after its drop is then read after that write, from
  /// the file it leaves, instead of being created anew.
  static bool WritePending(const std::string& saveName);

  /// Authoring: names the record "Maps_" + name and writes it under that
  /// name now, on the calling thread.
  void SaveAsset(const std::string& authoredName);
};
