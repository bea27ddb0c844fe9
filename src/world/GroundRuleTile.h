#pragma once
/// The ground of the world: a rule tile whose tunnel edges are rounded and
/// whose earth changes with depth. It holds one set of corner pieces per
/// depth stage and a few looks of a whole world cell, each cut into its four
/// sub-cell quarters: the four sub-cells of a world cell show the quarters of
/// one look (picked by the cell, and mirrored for half the cells), so large
/// stretches of ground do not show one repeating square. The looks have no
/// edges of their own: solid ground reads as one mass of earth, outlined only
/// where it meets a tunnel, the air or a structure.
#include <array>
#include <vector>

#include "engine/tiles/RuleTile.h"

class GroundRuleTile : public dr::RuleTile {
 public:
  struct Stage {
    int fromDepth = 0;  ///< world depth (tiles below the surface) where it starts
    dr::RuleTile pieces;
    /// Looks of a whole world cell: quarters in the order top-left,
    /// top-right, bottom-left, bottom-right.
    std::vector<std::array<const dr::Sprite*, 4>> cellLooks;
  };
  /// Stages in increasing fromDepth.
  std::vector<Stage> stages;
  /// Terrain sub-cells per world tile along one side (the terrain layer is 2x).
  int subCells = 2;
  /// Another layer whose cells count as ground too (the surface under the
  /// base), so no rim is drawn where the two meet. Cells of one world tile.
  const dr::TileLayer* alsoSolid = nullptr;
  /// World columns (0 … worldColumns - 1): the rock goes on past the world's
  /// sides, so no tunnel rim is drawn along them. 0 for no sides.
  int worldColumns = 40;

  /// The neighbours that count as ground, as a RuleTile mask.
  uint8_t GroundMask(const dr::TileLayer& layer, dr::Vector2Int cell) const;

  const dr::Sprite* GetSprite(const dr::TileLayer& layer, dr::Vector2Int cell) const override;
  dr::TileLook GetLook(const dr::TileLayer& layer, dr::Vector2Int cell) const override;
  /// The stage for a terrain sub-cell.
  const Stage* StageFor(dr::Vector2Int cell) const;
};
