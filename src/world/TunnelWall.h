#pragma once
/// The wall behind dug tunnels, cell by cell: where a world cell is not all
/// solid ground, its stratum's wall shows (one of a few looks, picked by the
/// cell, so a long shaft shows no repeat), darkened by a soft shadow along
/// each side where solid ground stands next to it.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace dr {
struct Sprite;
class TileLayer;
class TiledSpriteRenderer;
}  // namespace dr
class GroundRuleTile;

class TunnelWall {
 public:
  /// Shadow sides as bits: up, left, right, down.
  enum Side : int { kUp = 1, kLeft = 2, kRight = 4, kDown = 8 };
  static constexpr int kShadowCases = 16;
  using Look = std::array<const dr::Sprite*, kShadowCases>;
  /// The looks of each stratum, in the order of the ground's stages.
  std::vector<std::vector<Look>> stages;
  /// The ground whose strata and cells the wall follows.
  const GroundRuleTile* ground = nullptr;
  const dr::TileLayer* terrain = nullptr;

  /// The wall's sprite for world cell (x, y), or nullptr where the cell is
  /// solid ground all through (nothing of the wall would show).
  const dr::Sprite* For(dr::Vector2Int cell) const;
  /// The sides of world cell (x, y) where solid ground stands: terrain
  /// painted on that side, the ground under the base, or the rock beyond
  /// the world's columns.
  int ShadowSides(dr::Vector2Int cell) const;
  /// Makes `backdrop` draw this wall: repeats one cell in size on the
  /// world's cells, each picked by For. The wall must outlive the backdrop.
  void Attach(dr::TiledSpriteRenderer& backdrop) const;

 private:
  bool Ground(int subX, int subY) const;
};
