#pragma once
/// The prebuilt structures of "GameScene": the five kinds from
/// content/world/builds.json as templates "Build_0" … "Build_4" (a LoneBuild
/// with its look layer, the solid layer the rig stands on, its nests and its
/// spikes), their art, and the world's list of kinds.
///
/// Walls and floors of a structure are solid but not ground: the drill ray
/// stops at them and does not break them (their cells' records are empty).
///
/// `spawn Build_<k> X Y` stamps a structure with its lower-left corner at the
/// cell holding (X, Y): it gets a new structure record, so its nests start,
/// and the loaded cells it covers are emptied; it has no anchor, so it is
/// not shown again once its band has been dropped.
#include <string>
#include <vector>

#include "world/BuildCatalogue.h"

class MapManger;

struct GameSceneBuilds {
  static std::string TemplateName(int kind) { return "Build_" + std::to_string(kind); }

  /// Reads the kinds (throws ContentError) and paints their art; before the
  /// atlas is built.
  static void Prepare(const std::string& contentFile);
  /// Registers the templates of the kinds read by Prepare.
  static void RegisterTemplates();
  /// Fills the world's list of kinds and sets each placed structure's number.
  static void Connect(MapManger& map);
  /// The kinds read by Prepare.
  static const std::vector<BuildKindData>& Kinds();
};
