#pragma once
/// Traces the solid cells of one chunk into outline chains for the chunk's
/// collider. Pure geometry: no physics here.
///
/// Seams between chunks: the outline of the whole layer is cut at chunk
/// borders rather than closed per chunk. An edge is emitted only where a solid
/// cell of the chunk touches an empty cell, the neighbour across the border
/// included (the chunk is sampled with a one-cell ring around it). So two solid
/// chunks side by side share no wall on their seam that a body could catch on.
/// An outline that crosses a border becomes an open chain ending on the seam,
/// and its ghost vertices are the next vertices of the outline on the other
/// side, found from the same ring; the neighbour chunk's chain starts exactly
/// there, so Box2D sees one smooth surface. Outlines wholly inside the chunk
/// are closed loops. Straight runs are merged: a flat floor is one edge.
///
/// Edges wind counter-clockwise around solid cells, so every edge's right side
/// (Box2D's one-sided normal) faces open space. Where two solid cells touch
/// only at a corner the outline turns to stay around each cell, giving two
/// outlines that meet at that point.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tiles/TileChunk.h"

namespace dr {

class TileLayer;

struct OutlineChain {
  std::vector<Vector2Int> points;   ///< vertices in cell units (cell corners)
  bool loop = false;                ///< closed: the last point joins the first
  Vector2Int prevGhost, nextGhost;  ///< open chains: the vertex before and after
};

class TileOutline {
 public:
  using SolidFn = std::function<bool(Vector2Int cell)>;
  static constexpr int kSize = TileChunk::kSize;

  /// The chains of the chunk at `chunkCoord` of `layer` (every painted cell is solid).
  static std::vector<OutlineChain> TraceChunk(const TileLayer& layer, Vector2Int chunkCoord);
  /// The same for any block of kSize x kSize cells with its minimum at `origin`.
  static std::vector<OutlineChain> TraceBlock(const SolidFn& solid, Vector2Int origin);

 private:
  struct Grid;
  static std::vector<OutlineChain> Trace(const Grid& grid);
};

}  // namespace dr
