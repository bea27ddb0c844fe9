#pragma once
/// The structure file "Map_Builds": the last structure number handed out and
/// one record per placed structure, in order of placement. A structure's
/// record says which of its nests still had living monsters at the last look,
/// so a nest wiped out stays empty when its structure is shown again.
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
  int idIndex = 0;  ///< the last number handed out; the first structure gets 1
  std::vector<MasterBuildData> masterBuilds;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("idIndex", &BuildData::idIndex),
                         dr::Field("masterBuilds", &BuildData::masterBuilds));
  }
};
