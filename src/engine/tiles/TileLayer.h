#pragma once
/// A layer of square cells, each holding a tile and a rotation. The layer is a
/// component: its object's transform places the grid in the world, cell (0, 0)
/// having its minimum corner at the local origin, and cells `cellSize` wide.
///
/// Cells are stored sparsely in chunks of TileChunk::kSize² cells, so an
/// endless world costs memory only where it is painted. Reading unpainted
/// cells never allocates.
///
/// Looks: a tile whose look depends on its neighbours (a rule tile) is asked
/// again, lazily, whenever one of its eight neighbours changes; any other tile
/// is asked once, when painted.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tiles/CellBounds.h"
#include "engine/tiles/TileChunk.h"

namespace dr {

/// Told when cells gain or lose a tile (the tile colliders listen).
class TileLayerListener {
 public:
  virtual ~TileLayerListener() = default;
  /// `cell` went from empty to painted or from painted to empty.
  virtual void OnCellOccupancyChanged(Vector2Int cell) = 0;
  /// Every cell may have changed (cleared, or the cell size changed).
  virtual void OnLayerReset() = 0;
};

class TileLayer : public Component {
 public:
  TileLayer() = default;
  ~TileLayer() override;

  Vector2 cellSize() const { return cellSize_; }
  /// Sizes must be positive; changing the size reshapes every cell.
  void SetCellSize(Vector2 size);
  /// Tint of the whole layer when drawn.
  Color color = Color::White();

  /// Paints `cell` with `tile` (nullptr clears it). Painting resets the cell's
  /// rotation to 0 and takes the tile's look anew, even for the same tile.
  void SetTile(Vector2Int cell, TileBase* tile);
  TileBase* GetTile(Vector2Int cell) const;
  bool HasTile(Vector2Int cell) const { return GetTile(cell) != nullptr; }
  /// Removes every tile and frees every chunk.
  void ClearAllTiles();

  /// Turns the tile in a painted cell by `degrees` counter-clockwise; an empty
  /// cell ignores it (there is nothing to turn).
  void SetTransformRotation(Vector2Int cell, float degrees);
  /// The cell's rotation (0 for an empty cell).
  float GetRotation(Vector2Int cell) const;

  /// The look of a painted cell (resolving a stale neighbour-dependent look);
  /// an empty look for an empty cell.
  TileLook GetLook(Vector2Int cell) const;
  const Sprite* GetSprite(Vector2Int cell) const { return GetLook(cell).sprite; }
  /// Asks the tile in `cell` for its look again (after changing a tile asset).
  void RefreshTile(Vector2Int cell);

  /// The cell containing a point; coordinates are floored, so -0.1 is in cell -1.
  Vector2Int LocalToCell(Vector3 local) const;
  Vector2Int WorldToCell(Vector3 world) const;
  /// A cell's minimum corner.
  Vector3 CellToLocal(Vector2Int cell) const;
  Vector3 CellToWorld(Vector2Int cell) const;
  Vector3 GetCellCenterLocal(Vector2Int cell) const;
  Vector3 GetCellCenterWorld(Vector2Int cell) const;

  /// The cells that a world-space rectangle touches (through the transform,
  /// rotation included), e.g. the camera's view.
  CellBounds CellsOverlapping(const Rect& worldRect) const;

  /// The smallest block holding every painted cell (empty when none is).
  CellBounds cellBounds() const;
  /// cellBounds in local units (x, y the minimum corner).
  Rect localBounds() const;

  /// Number of allocated chunks (a measure of memory).
  size_t ChunkCount() const { return chunks_.size(); }
  /// The chunk at chunk coordinates, or nullptr if nothing is painted there.
  const TileChunk* FindChunk(Vector2Int chunkCoord) const;
  /// Calls f(const TileChunk&) for every allocated chunk (in no fixed order).
  template <class F>
  void ForEachChunk(F&& f) const {
    for (auto& [key, chunk] : chunks_) f(*chunk);
  }
  /// Calls f(Vector2Int cell, const TileCell&, const TileLook&) for every
  /// painted cell inside `area`, visiting only allocated chunks; stale looks
  /// are resolved on the way (this is what drawing uses).
  template <class F>
  void ForEachPaintedCell(const CellBounds& area, F&& f) const {
    if (area.Empty()) return;
    Vector2Int c0 = TileChunk::ChunkOf(area.min());
    Vector2Int c1 = TileChunk::ChunkOf({area.xMax - 1, area.yMax - 1});
    for (int cy = c0.y; cy <= c1.y; ++cy)
      for (int cx = c0.x; cx <= c1.x; ++cx) {
        TileChunk* chunk = Chunk({cx, cy});
        if (!chunk) continue;
        Vector2Int o = chunk->Origin();
        int x0 = std::max(area.xMin, o.x), x1 = std::min(area.xMax, o.x + TileChunk::kSize);
        int y0 = std::max(area.yMin, o.y), y1 = std::min(area.yMax, o.y + TileChunk::kSize);
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            TileCell& cell = chunk->At({x, y});
            if (!cell.tile) continue;
            if (cell.lookDirty) ResolveLook(cell, {x, y});
            f(Vector2Int{x, y}, static_cast<const TileCell&>(cell),
              static_cast<const TileLook&>(cell.look));
          }
      }
  }
  /// A cell's stored state, or nullptr if its chunk does not exist.
  const TileCell* FindCell(Vector2Int cell) const;

  void AddListener(TileLayerListener* listener);
  void RemoveListener(TileLayerListener* listener);

  void OnDestroy() override;

 private:
  TileChunk* Chunk(Vector2Int chunkCoord) const;
  TileChunk& ChunkForWrite(Vector2Int chunkCoord);
  void FreeChunk(TileChunk* chunk);
  void MarkNeighbourLooksDirty(Vector2Int cell);
  void ResolveLook(TileCell& cell, Vector2Int coord) const;
  void NotifyOccupancy(Vector2Int cell);
  void NotifyReset();

  Vector2 cellSize_{1, 1};
  std::unordered_map<uint64_t, std::unique_ptr<TileChunk>> chunks_;
  mutable TileChunk* lastChunk_ = nullptr;  ///< lookups come in runs of nearby cells
  mutable CellBounds bounds_;
  mutable bool boundsDirty_ = false;
  std::vector<TileLayerListener*> listeners_;
};

}  // namespace dr
