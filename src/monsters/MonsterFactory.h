#pragma once
/// Builds the monster templates from the catalogue and makes each spawnable
/// by name (`spawn NAME X Y`): "Monster_<kind>" (walkers, throwers),
/// "Box_<kind>" (treasure boxes), "Bullet_<kind>", "Nest_<kind>", plus the
/// death effect "MonsterDie". Structures and scenes instantiate the same
/// names, so a structure's nest is the same nest a script spawns.
///
/// BuildBase() puts the base (HartBuild with its core and repair area) on
/// the surface; the base is scene data, not a template.
#include "monsters/MonsterCatalogue.h"

namespace dr {
class GameObject;
}
class HartBuild;

class MonsterFactory {
 public:
  static constexpr const char* kDie = "MonsterDie";
  static constexpr const char* kSortingLayer = "Effects";
  /// The catalogue the templates were built from (empty before Register).
  static const MonsterCatalogue& Catalogue();

  static void Register(const MonsterCatalogue& catalogue);
  /// The base, its core at (coreX, 0) standing on the surface, its repair
  /// area `areaWidth` wide around the core.
  static HartBuild* BuildBase(float coreX, float areaWidth);
};
