#include "engine/tiles/TileOutline.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace dr {
namespace {

using Cells = std::set<std::pair<int, int>>;

TileOutline::SolidFn SolidIn(const Cells& cells) {
  return [&cells](Vector2Int c) { return cells.count({c.x, c.y}) > 0; };
}

Cells Block(int x0, int y0, int x1, int y1) {
  Cells cells;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) cells.insert({x, y});
  return cells;
}

/// Twice the signed area of a closed outline (positive: counter-clockwise).
long long Area2(const std::vector<Vector2Int>& p) {
  long long a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2Int& u = p[i];
    const Vector2Int& v = p[(i + 1) % p.size()];
    a += static_cast<long long>(u.x) * v.y - static_cast<long long>(v.x) * u.y;
  }
  return a;
}

Vector2Int Direction(Vector2Int from, Vector2Int to) {
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  return {sign(to.x - from.x), sign(to.y - from.y)};
}

TEST(TileOutline, BlockInsideTheChunkIsOneCounterClockwiseLoop) {
  Cells cells = Block(2, 3, 7, 5);
  auto chains = TileOutline::TraceBlock(SolidIn(cells), {0, 0});
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_TRUE(chains[0].loop);
  EXPECT_EQ(chains[0].points.size(), 4u);  // straight runs merged
  EXPECT_EQ(Area2(chains[0].points), 2 * 5 * 2);
}

TEST(TileOutline, HoleGivesAnInnerLoopFacingIntoTheHole) {
  Cells cells = Block(0, 0, 6, 6);
  cells.erase({2, 2});
  cells.erase({3, 2});
  auto chains = TileOutline::TraceBlock(SolidIn(cells), {0, 0});
  ASSERT_EQ(chains.size(), 2u);
  long long outer = Area2(chains[0].points), inner = Area2(chains[1].points);
  if (outer < inner) std::swap(outer, inner);
  EXPECT_EQ(outer, 2 * 36);
  EXPECT_EQ(inner, -2 * 2);  // clockwise: its normals point into the hole
}

TEST(TileOutline, CellsTouchingAtACornerStaySeparate) {
  Cells cells = {{4, 4}, {5, 5}};
  auto chains = TileOutline::TraceBlock(SolidIn(cells), {0, 0});
  ASSERT_EQ(chains.size(), 2u);
  for (auto& c : chains) {
    EXPECT_TRUE(c.loop);
    EXPECT_EQ(Area2(c.points), 2);
  }
}

TEST(TileOutline, FloorAcrossChunksHasNoSeamWallAndMatchingGhosts) {
  // A floor 40 cells wide and 20 deep, crossing chunk borders both ways.
  Cells cells = Block(-8, -20, 32, 0);
  auto middle = TileOutline::TraceBlock(SolidIn(cells), {0, -16});
  // Only the top surface lies in this chunk: one straight edge from seam to seam.
  ASSERT_EQ(middle.size(), 1u);
  const OutlineChain& top = middle[0];
  EXPECT_FALSE(top.loop);
  // Counter-clockwise around solid: the top runs right to left.
  EXPECT_EQ(top.points, (std::vector<Vector2Int>{{16, 0}, {0, 0}}));
  EXPECT_EQ(top.prevGhost, (Vector2Int{17, 0}));
  EXPECT_EQ(top.nextGhost, (Vector2Int{-1, 0}));

  // The chunk to the left picks up exactly where this one ends.
  auto left = TileOutline::TraceBlock(SolidIn(cells), {-16, -16});
  bool joined = false;
  for (auto& c : left)
    if (!c.loop && c.points.front() == (Vector2Int{0, 0})) {
      joined = true;
      EXPECT_EQ(c.prevGhost, (Vector2Int{1, 0}));
      EXPECT_EQ(c.points[1], (Vector2Int{-8, 0}));  // turns down at the floor's left end
    }
  EXPECT_TRUE(joined);
}

TEST(TileOutline, WallAcrossAVerticalSeamIsContinuous) {
  // A wall column x = 0..1 from y = -20 to 20, open to its right; seams at y = -16, 0, 16.
  Cells cells = Block(-4, -20, 1, 20);
  auto chunk = TileOutline::TraceBlock(SolidIn(cells), {0, -16});
  ASSERT_EQ(chunk.size(), 1u);
  EXPECT_EQ(chunk[0].points, (std::vector<Vector2Int>{{1, -16}, {1, 0}}));
  EXPECT_EQ(chunk[0].prevGhost, (Vector2Int{1, -17}));
  EXPECT_EQ(chunk[0].nextGhost, (Vector2Int{1, 1}));
}

TEST(TileOutline, ChainsOfNeighbourChunksMeetEndToStart) {
  // An irregular shape across four chunks: every open chain's end must be the
  // start of exactly one chain in a neighbouring chunk, with matching ghosts.
  Cells cells = Block(-5, -5, 6, 4);
  for (int x = -3; x < 3; ++x) cells.erase({x, 0});
  cells.insert({-6, -6});
  cells.insert({0, 4});
  std::vector<OutlineChain> all;
  for (int cy : {-16, 0})
    for (int cx : {-16, 0})
      for (auto& c : TileOutline::TraceBlock(SolidIn(cells), {cx, cy})) all.push_back(c);
  int open = 0;
  for (auto& a : all) {
    if (a.loop) continue;
    ++open;
    int matches = 0;
    for (auto& b : all)
      if (!b.loop && b.points.front() == a.points.back()) {
        ++matches;
        // Ghosts lie along the other chain's first and last edge.
        EXPECT_EQ(Direction(a.points.back(), a.nextGhost), Direction(b.points[0], b.points[1]));
        EXPECT_EQ(Direction(b.prevGhost, b.points[0]),
                  Direction(a.points[a.points.size() - 2], a.points.back()));
      }
    EXPECT_EQ(matches, 1);
  }
  EXPECT_GT(open, 0);
}

}  // namespace
}  // namespace dr
