#include "engine/tiles/TileOutline.h"

#include <array>

#include "engine/tiles/TileLayer.h"

namespace dr {

namespace {

constexpr int N = TileOutline::kSize;
constexpr int kRing = N + 2;   // sampled cells per side, with the ring
constexpr int kVerts = N + 1;  // vertices per side of the chunk
// Directions, counter-clockwise order: +x, +y, -x, -y. Left turn = +1.
constexpr Vector2Int kDir[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

/// A directed unit edge from vertex v along kDir[dir] (chunk-relative vertex coordinates).
struct Edge {
  Vector2Int v;
  int dir;
  bool operator==(const Edge&) const = default;
  Vector2Int End() const { return {v.x + kDir[dir].x, v.y + kDir[dir].y}; }
};

/// The cells on the left (solid side) and right of an edge, chunk-relative.
Vector2Int LeftCell(const Edge& e) {
  switch (e.dir) {
    case 0:
      return {e.v.x, e.v.y};
    case 1:
      return {e.v.x - 1, e.v.y};
    case 2:
      return {e.v.x - 1, e.v.y - 1};
    default:
      return {e.v.x, e.v.y - 1};
  }
}
Vector2Int RightCell(const Edge& e) {
  switch (e.dir) {
    case 0:
      return {e.v.x, e.v.y - 1};
    case 1:
      return {e.v.x, e.v.y};
    case 2:
      return {e.v.x - 1, e.v.y};
    default:
      return {e.v.x - 1, e.v.y - 1};
  }
}

bool InChunk(Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < N && c.y < N; }

}  // namespace

/// Solid flags of the chunk and its one-cell ring; index (x + 1, y + 1).
struct TileOutline::Grid {
  std::array<bool, kRing * kRing> solid{};
  Vector2Int origin;
  bool At(Vector2Int c) const {
    return c.x >= -1 && c.y >= -1 && c.x <= N && c.y <= N &&
           solid[static_cast<size_t>((c.y + 1) * kRing + (c.x + 1))];
  }
  bool Exists(const Edge& e) const { return At(LeftCell(e)) && !At(RightCell(e)); }
  bool Owned(const Edge& e) const { return InChunk(LeftCell(e)) && Exists(e); }
  /// The outline's next edge: prefer turning left, so diagonal cells stay apart.
  Edge Next(const Edge& e) const {
    Vector2Int at = e.End();
    for (int turn : {1, 0, 3}) {
      Edge c{at, (e.dir + turn) & 3};
      if (Exists(c)) return c;
    }
    return {at, -1};  // cannot happen on a closed outline
  }
  Edge Prev(const Edge& e) const {
    for (int d = 0; d < 4; ++d) {
      Edge c{{e.v.x - kDir[d].x, e.v.y - kDir[d].y}, d};
      if (c.dir != ((e.dir + 2) & 3) && Exists(c) && Next(c) == e) return c;
    }
    return {e.v, -1};
  }
};

std::vector<OutlineChain> TileOutline::TraceChunk(const TileLayer& layer, Vector2Int chunkCoord) {
  Grid grid;
  grid.origin = {chunkCoord.x * N, chunkCoord.y * N};
  // Read the nine chunks once each instead of looking every cell up.
  for (int cy = -1; cy <= 1; ++cy)
    for (int cx = -1; cx <= 1; ++cx) {
      const TileChunk* chunk = layer.FindChunk({chunkCoord.x + cx, chunkCoord.y + cy});
      if (!chunk) continue;
      int x0 = cx < 0 ? N - 1 : 0, x1 = cx > 0 ? 0 : N - 1;
      int y0 = cy < 0 ? N - 1 : 0, y1 = cy > 0 ? 0 : N - 1;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          if (!chunk->cells[static_cast<size_t>(y * N + x)].tile) continue;
          int gx = cx * N + x, gy = cy * N + y;
          grid.solid[static_cast<size_t>((gy + 1) * kRing + (gx + 1))] = true;
        }
    }
  return Trace(grid);
}

std::vector<OutlineChain> TileOutline::TraceBlock(const SolidFn& solid, Vector2Int origin) {
  Grid grid;
  grid.origin = origin;
  for (int y = -1; y <= N; ++y)
    for (int x = -1; x <= N; ++x)
      grid.solid[static_cast<size_t>((y + 1) * kRing + (x + 1))] =
          solid({origin.x + x, origin.y + y});
  return Trace(grid);
}

std::vector<OutlineChain> TileOutline::Trace(const Grid& grid) {
  std::array<bool, kVerts * kVerts * 4> visited{};
  auto seen = [&](const Edge& e) -> bool& {
    return visited[static_cast<size_t>((e.v.y * kVerts + e.v.x) * 4 + e.dir)];
  };
  auto world = [&](Vector2Int v) { return Vector2Int{v.x + grid.origin.x, v.y + grid.origin.y}; };

  std::vector<Edge> owned;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      if (!grid.At({x, y})) continue;
      // The four sides of cell (x, y), counter-clockwise: bottom, right, top, left.
      const Edge sides[4] = {{{x, y}, 0}, {{x + 1, y}, 1}, {{x + 1, y + 1}, 2}, {{x, y + 1}, 3}};
      for (const Edge& e : sides)
        if (grid.Exists(e)) owned.push_back(e);
    }

  std::vector<OutlineChain> chains;
  // Walks from `first` while edges stay in the chunk, adding a vertex at every turn.
  auto walk = [&](Edge first, OutlineChain& chain) {
    Edge e = first;
    chain.points.push_back(world(e.v));
    for (;;) {
      seen(e) = true;
      Edge next = grid.Next(e);
      if (next.dir < 0 || !grid.Owned(next) || seen(next)) return next;
      if (next.dir != e.dir) chain.points.push_back(world(next.v));
      e = next;
    }
  };

  // Open chains first: they start where the outline enters from a neighbour chunk.
  for (const Edge& e : owned) {
    if (seen(e)) continue;
    Edge prev = grid.Prev(e);
    if (prev.dir >= 0 && grid.Owned(prev)) continue;
    OutlineChain chain;
    chain.prevGhost = world(prev.dir >= 0 ? prev.v : e.v);
    Edge next = walk(e, chain);
    chain.points.push_back(world(next.v));
    chain.nextGhost = world(next.dir >= 0 ? next.End() : next.v);
    chains.push_back(std::move(chain));
  }
  // What is left closes inside the chunk. Start each loop at a corner.
  for (const Edge& e : owned) {
    if (seen(e)) continue;
    Edge start = e;
    for (Edge p = grid.Prev(start); p.dir == start.dir; p = grid.Prev(start)) start = p;
    OutlineChain chain;
    chain.loop = true;
    walk(start, chain);
    chains.push_back(std::move(chain));
  }
  return chains;
}

}  // namespace dr
