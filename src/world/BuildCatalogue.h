#pragma once
/// The prebuilt structure kinds as content (content/world/builds.json): for
/// each kind, in kind order from 0, a label, a look, its cells as rows of
/// characters (top row first) and its nests.
///
/// Cell characters: '.' open space in front of the structure's back wall,
/// '#' solid wall, '=' solid floor, 'N' a nest (open space; the nests list
/// gives them in reading order), '^' spikes, 'T' a torch on the back wall.
/// A structure fills its rectangle: at most 10 rows of at most 40 cells. The
/// rig must always get through it from its roof to its floor (BuildPassage).
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

struct BuildNestData {
  std::vector<std::string> monsters;  ///< monster template names, in turn
  int count = 1;                      ///< monsters per wave
  float time = 4;                     ///< seconds per wave
  bool isRand = false;
  bool isShuaxing = false;  ///< waves repeat
  float shuaxingMinTime = 0;
  float shuaxingMaxTime = 0;

  static constexpr auto Fields() {
    return dr::FieldList(
        dr::Field("monsters", &BuildNestData::monsters), dr::Field("count", &BuildNestData::count),
        dr::Field("time", &BuildNestData::time), dr::Field("isRand", &BuildNestData::isRand),
        dr::Field("isShuaxing", &BuildNestData::isShuaxing),
        dr::Field("shuaxingMinTime", &BuildNestData::shuaxingMinTime),
        dr::Field("shuaxingMaxTime", &BuildNestData::shuaxingMaxTime));
  }
};

struct BuildKindData {
  std::string buildName;
  std::string look;  ///< one of BuildCatalogue::kLooks
  std::vector<std::string> rows;
  std::vector<BuildNestData> nests;

  static constexpr auto Fields() {
    return dr::FieldList(
        dr::Field("buildName", &BuildKindData::buildName), dr::Field("look", &BuildKindData::look),
        dr::Field("rows", &BuildKindData::rows), dr::Field("nests", &BuildKindData::nests));
  }
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int Height() const { return static_cast<int>(rows.size()); }
};

class BuildCatalogue {
 public:
  static constexpr int kKinds = 5;
  static constexpr int kMaxWidth = 40, kMaxHeight = 10;
  static constexpr const char* kLooks[] = {"camp", "cave", "ruins", "fortress", "hive"};
  static constexpr const char* kCells = ".#=N^T";

  /// Reads and checks the file. Throws ContentError naming the file, the
  /// entry (its number and buildName) and the field when it is not a valid
  /// set of the five kinds.
  static std::vector<BuildKindData> Load(const std::string& path);
  /// Checks one kind (the rules above); the problem, or "" when it is valid.
  static std::string Check(const BuildKindData& kind, std::string* field);
};
