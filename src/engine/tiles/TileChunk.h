#pragma once
/// Storage of one square block of cells of a tile layer. Chunks exist only
/// where something is painted; a chunk whose last tile is cleared is freed.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tiles/TileBase.h"

namespace dr {

struct TileCell {
  TileBase* tile = nullptr;
  float rotation = 0;      ///< the cell's own turn, degrees counter-clockwise
  TileLook look;           ///< cached look of the tile in this cell
  bool lookDirty = false;  ///< the look must be asked of the tile again
};

struct TileChunk {
  static constexpr int kShift = 4;
  static constexpr int kSize = 1 << kShift;  ///< cells per side
  static constexpr int kMask = kSize - 1;

  Vector2Int coord;  ///< chunk coordinates: cell = coord * kSize + local
  int count = 0;     ///< painted cells
  std::array<TileCell, kSize * kSize> cells{};

  static Vector2Int ChunkOf(Vector2Int cell) { return {cell.x >> kShift, cell.y >> kShift}; }
  static int IndexOf(Vector2Int cell) { return ((cell.y & kMask) << kShift) | (cell.x & kMask); }
  static uint64_t Key(Vector2Int chunk) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(chunk.x)) << 32) |
           static_cast<uint32_t>(chunk.y);
  }
  Vector2Int Origin() const { return {coord.x * kSize, coord.y * kSize}; }
  TileCell& At(Vector2Int cell) { return cells[static_cast<size_t>(IndexOf(cell))]; }
  const TileCell& At(Vector2Int cell) const { return cells[static_cast<size_t>(IndexOf(cell))]; }
};

}  // namespace dr
