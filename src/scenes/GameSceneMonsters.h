#pragma once
/// The monsters' part of "GameScene": the base with its core at the left end
/// of the surface strip (columns 2 to 3, left free by the base's buildings),
/// and the surface nest at the right end of the world, which sends waves
/// marching on the base. Also the drill's hook into monsters and the dump
/// keys `monsters` and `projectiles`.
///
/// RegisterContent() loads content/monsters/monsters.json (a bad file stops
/// the start with a message) and registers the templates; Build() places the
/// scene's objects.
#include "engine/core/Object.h"

namespace dr {
class GameObject;
}
class HartBuild;

class GameSceneMonsters {
 public:
  /// The base's core, on the surface.
  static constexpr float kCoreX = 2.5f;
  /// The repair area around it: x 1 ... 4, clear of the first building's area.
  static constexpr float kAreaWidth = 3.f;
  /// The surface nest, near the right edge of the world.
  static constexpr float kNestX = 37.5f;
  /// The rig's height when it rests on the surface (the "Base" point's y).
  static constexpr float kStandY = 0.45f;
  static constexpr const char* kSurfaceNest = "Nest_Surface";

  static void RegisterContent();
  static HartBuild* Build();
  static void RegisterDumpProviders();
};
