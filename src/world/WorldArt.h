#pragma once
/// The world's pixel art, painted in code into the sprite atlas at start-up:
/// ground pieces per depth stage, nine ore faces and pickups, three crack
/// overlays and the dark wall behind dug tunnels.
#include <array>
#include <memory>

#include "engine/tiles/Tile.h"
#include "world/GroundRuleTile.h"

class WorldArt {
 public:
  /// Adds every world sprite to the atlas (before SpriteAtlas::Build).
  static void Paint();
  /// Tiles built on the painted sprites (after Build, so sprites resolve).
  struct Tiles {
    GroundRuleTile ground;
    std::array<dr::Tile, 3> cracks;
  };
  static std::unique_ptr<Tiles> MakeTiles();

  /// Depth stages of the ground (world tiles below the surface).
  static constexpr int kStages = 5;
  static constexpr int kStageDepth[kStages] = {0, 60, 250, 600, 1500};
  static constexpr int kOres = 9;
};
