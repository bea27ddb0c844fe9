/*
 * Checks that a simple polygon is cut into convex pieces small enough for a physics shape, and
 * that input without area yields none. Each case is judged by properties of the pieces, not by
 * exact cuts: corner count, convexity and total area. An exact number of pieces is asked for only
 * where the case gives one.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dr {
namespace {

using Polygon = PolygonDecomposition::Polygon;

Polygon Regular(int n, float r = 1) {
  Polygon p;
  for (int i = 0; i < n; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

TEST(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheArea) {
  Polygon ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  Polygon comb = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1},
                  {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  Polygon clockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  struct Case {
    const char* name;
    Polygon polygon;
    size_t pieces;  // 0: any number
  } cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
      {"clockwise square", clockwiseSquare, 1},
      {"octagon", Regular(8), 1},
      {"twelve-gon", Regular(12), 2},
      {"forty-gon", Regular(40), 0},
      {"L", ell, 0},
      {"comb", comb, 0},
      {"square with repeated and collinear points",
       {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
       1},
  };
  for (const Case& c : cases) {
    std::vector<Polygon> pieces = PolygonDecomposition::Decompose(c.polygon, 8);
    ASSERT_FALSE(pieces.empty()) << c.name;
    if (c.pieces) {
      EXPECT_EQ(pieces.size(), c.pieces) << c.name;
    }
    float area = 0;
    for (const Polygon& piece : pieces) {
      EXPECT_GE(piece.size(), 3u) << c.name;
      EXPECT_LE(piece.size(), 8u) << c.name;
      EXPECT_TRUE(PolygonDecomposition::IsConvex(piece)) << c.name;
      // Areas are added with their sign, so pieces must come out positive even when the input
      // winds clockwise. Only the input's own area is made absolute.
      area += PolygonDecomposition::SignedArea(piece);
    }
    EXPECT_NEAR(area, std::fabs(PolygonDecomposition::SignedArea(c.polygon)), 1e-4f) << c.name;
  }
}

TEST(PolygonDecompositionTest, ShapesWithoutAreaGiveNothing) {
  EXPECT_TRUE(PolygonDecomposition::Decompose({}).empty());
  EXPECT_TRUE(PolygonDecomposition::Decompose({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(PolygonDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
  EXPECT_TRUE(PolygonDecomposition::Decompose({{1, 1}, {1, 1}, {1, 1}}).empty());
}

}  // namespace
}  // namespace dr
