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
  /// the main loop, so digging can go on while the worker serialises. A
  /// placeholder is not written: there is no band 0, and its own band's file
  /// must stay as it is.
  void SaveAsset() const;
  /// Reads a band file's text. Nothing (and `why` says what is wrong) unless
  /// it is a band record of band `band` (any band >= 1 for kAnyBand) holding
  /// exactly `records` cells. A file whose stored number is not the one in
  /// its name is unreadable: installed under either number it would put one
  /// band's cells into another band's place and file.
  static std::optional<MapItemAssets> FromText(std::string_view text, int band, size_t records,
                                               std::string* why);
  static constexpr int kAnyBand = 0;
  /// The band number in a band save name ("Maps_mapto12" gives 12), or
  /// nothing for another name.
  static std::optional<int> BandOfSaveName(std::string_view saveName);
  /// A band record that holds cells of a real band; a placeholder (a band
  /// whose file has not arrived, or could not be read) is not one.
  bool HoldsBand() const { return groupIndex >= 1 && !tileItems.empty(); }

  /// True while a SaveAsset write of this save name has not finished. A band
  /// wanted again right after its drop is then read after that write, from
  /// the file it leaves, instead of being created anew.
  static bool WritePending(const std::string& saveName);

  /// A band whose last write failed (a full disk, a read-only folder) is
  /// kept in memory as it was handed to that write, so dropping it loses
  /// nothing: it is wanted again from here instead of from its older file,
  /// and written again at the next save. Any thread.
  static bool HasUnsaved(const std::string& saveName);
  /// The kept content of that band, which is no longer kept; or nothing.
  static std::optional<MapItemAssets> TakeUnsaved(const std::string& saveName);
  /// Every kept band, none kept any more (to write them again).
  static std::vector<MapItemAssets> TakeAllUnsaved();

  /// Authoring: names the record "Maps_" + name and writes it under that
  /// name now, on the calling thread.
  void SaveAsset(const std::string& authoredName);
};
