#pragma once
/// The world's pixel art, painted in code into the sprite atlas at start-up:
/// ground per stratum (cell looks and rounded tunnel rims), nine ore faces
/// and pickups (each also with its ore's mark), three crack overlays and the
/// dark wall behind dug tunnels with its shadows.
#include <array>
#include <memory>
#include <string>

#include "engine/tiles/Tile.h"
#include "world/GroundRuleTile.h"
#include "world/GroundStrata.h"
#include "world/TunnelWall.h"

class WorldArt {
 public:
  /// Adds every world sprite to the atlas (before SpriteAtlas::Build).
  static void Paint();
  /// Tiles built on the painted sprites (after Build, so sprites resolve).
  struct Tiles {
    GroundRuleTile ground;
    std::array<dr::Tile, 3> cracks;
    /// The wall behind dug cells; its terrain is set where the world is built.
    TunnelWall wall;
  };
  /// The ground's strata begin where the generation `g` changes (GroundStrata).
  static std::unique_ptr<Tiles> MakeTiles(const GroundStrata::Generation& g = {});
  /// Moves the ground's strata to where the generation `g` changes: stratum
  /// i of the art begins at the i-th start; strata the art has no colours
  /// for go on in its last.
  static void FollowGeneration(GroundRuleTile& ground, const GroundStrata::Generation& g);

  /// Strata painted: topsoil, red clay, hard earth, sandstone, grey stone,
  /// slate, amethyst slate, blue basalt, dark basalt, magma rock, the barren
  /// deep (the nine ores of the catalogue give eleven strata).
  static constexpr int kStages = 11;
  static constexpr int kOres = 9;
  /// The name of the twin of an ore sprite that carries its ore's mark.
  static std::string MarkedName(const std::string& sprite) { return sprite + "_mark"; }
  /// The name of a wall sprite: stratum, look, shadow sides (TunnelWall).
  static std::string WallName(int stage, int look, int shadowSides);
};
