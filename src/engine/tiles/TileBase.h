#pragma once
/// What a tile layer asks of the tile painted in a cell: its look there.
#include "engine/core/Math.h"

namespace dr {

struct Sprite;
class TileLayer;

/// The look of one painted cell: a sprite, turned and mirrored.
struct TileLook {
  const Sprite* sprite = nullptr;
  float rotation = 0;  ///< degrees, counter-clockwise, added to the cell's own rotation
  bool flipX = false;
  bool flipY = false;
  bool operator==(const TileLook&) const = default;
};

/// A tile asset. Layers hold raw pointers to tiles and never own them: a tile
/// must outlive every layer it is painted on.
class TileBase {
 public:
  virtual ~TileBase() = default;
  /// The sprite this tile shows in `cell` of `layer` (nullptr: nothing drawn).
  virtual const Sprite* GetSprite(const TileLayer& layer, Vector2Int cell) const = 0;
  /// The full look; by default the sprite, unturned.
  virtual TileLook GetLook(const TileLayer& layer, Vector2Int cell) const {
    return {GetSprite(layer, cell), 0, false, false};
  }
  /// True when the look depends on the neighbouring cells: the layer then
  /// recomputes the look whenever one of the eight neighbours changes. A tile
  /// that returns false has its look taken once, when it is painted, so a
  /// shared tile whose sprite is changed between placements keeps each cell's
  /// look as it was painted.
  virtual bool DependsOnNeighbours() const { return false; }
};

}  // namespace dr
