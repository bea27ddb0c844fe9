#pragma once
/// Monsters that walk out of the world in memory. The world keeps only the
/// bands around its watched objects; a monster standing below the surface in a
/// band that is not in memory (dropped, or never loaded) has no ground under
/// it and would sink through the unloaded world for good. Such a monster is
/// taken away quietly, as loose pickups are when their band goes: no death
/// effect, no box, no reward. Its nest's living count drops with it (it was
/// a child of the nest), and the nest remembers it lost one, so a structure's
/// record keeps that nest alive (only monsters that died wipe a nest out).
///
/// Without a world manager nothing is stranded. Above the surface (cell row
/// y >= 0) nothing is stranded either: the surface is not streamed.
#include "engine/core/Math.h"

class BaseMaster;
class MapManger;

class StrayCheck {
 public:
  /// Whether a point of the world lies below the surface in a band that is
  /// not in memory (a band still being read counts as in memory).
  static bool IsStranded(const MapManger& map, dr::Vector3 at);
  /// Removes `monster` when it is stranded in the current world and tells its
  /// nest; true when it was removed (the caller does nothing more this step).
  static bool RemoveIfStranded(BaseMaster& monster);
};
