#pragma once
/// The structure file "Map_Builds": the last structure number handed out and
/// one record per placed structure, in order of placement. A structure's
/// record says which of its nests still had living monsters at the last look,
/// so a nest wiped out stays empty when its structure is shown again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"

struct MasterBuildData {
  int buildId = 0;      ///< the structure number (its anchor cell holds -1000 - buildId)
  int buildIndex = 0;   ///< the structure kind (position in MapManger::allBuildPrb)
  bool isInit = false;  ///< true once shown and its nests counted
  /// One entry per nest, in nest order: true while it still has living monsters.
  std::vector<bool> masters;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("buildId", &MasterBuildData::buildId),
                         dr::Field("buildIndex", &MasterBuildData::buildIndex),
                         dr::Field("isInit", &MasterBuildData::isInit),
                         dr::Field("masters", &MasterBuildData::masters));
  }
};

struct BuildData {
  /// Structure numbers stay far below the int limit, so one more is always
  /// a number; a file past it is not one the game wrote.
  static constexpr int kMaxId = 1'000'000'000;

  int idIndex = 0;  ///< the last number handed out; the first structure gets 1
  std::vector<MasterBuildData> masterBuilds;

  /// The record in a structure file's text, or nothing with the reason in
  /// `why`: not a record, or a number outside 0 … kMaxId. A last number
  /// below one of the records' numbers is raised to it, so a new structure
  /// never takes a number that is already in use.
  static std::optional<BuildData> FromText(std::string_view text, std::string* why = nullptr);
  /// A new record for a structure of the given kind, with the next number.
  /// Nothing when the numbers are used up.
  MasterBuildData* Add(int kind);
  /// The first record with the number, or null.
  MasterBuildData* Find(int buildId);

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("idIndex", &BuildData::idIndex),
                         dr::Field("masterBuilds", &BuildData::masterBuilds));
  }
};
