// The way a digging rig plans to get deeper, over small hand-drawn patches
// of ground: '.' open, 'r' rock it can drill, '#' what it can do nothing with
// (a structure's wall), 'm' a cell a monster stands in, 'S' where it stands. Row 0 of a patch is y
// = 0, the rows below it y = −1, −2, …; anything off the patch is a wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/DigRoute.h"

namespace {

using dr::Vector2Int;

struct Patch {
  std::vector<std::string> rows;
  Vector2Int start;
  explicit Patch(std::vector<std::string> r) : rows(std::move(r)) {
    for (size_t y = 0; y < rows.size(); ++y)
      if (size_t x = rows[y].find('S'); x != std::string::npos)
        start = {static_cast<int>(x), -static_cast<int>(y)};
  }
  char At(Vector2Int c) const {
    const int y = -c.y;
    if (y < 0 || y >= static_cast<int>(rows.size()) || c.x < 0 ||
        c.x >= static_cast<int>(rows[0].size()))
      return '#';
    return rows[static_cast<size_t>(y)][static_cast<size_t>(c.x)];
  }
  DigCell Kind(Vector2Int c) const {
    const char ch = At(c);
    return ch == 'r'   ? DigCell::Rock
           : ch == '#' ? DigCell::Blocked
           : ch == 'm' ? DigCell::Monster
                       : DigCell::Open;
  }
  std::vector<Vector2Int> Plan(int goalDepth) const {
    DigRoute::Area area;
    area.columns = static_cast<int>(rows[0].size());
    area.goalDepth = goalDepth;
    return DigRoute::Plan(
        start, [this](Vector2Int c) { return Kind(c); }, area);
  }
};

/// Every step is one cell, never into a wall, never up into rock or a
/// monster, and rock or a monster beside is drilled only from a cell the rig
/// stands in.
void ExpectPlayable(const Patch& p, const std::vector<Vector2Int>& route) {
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front(), p.start);
  for (size_t i = 1; i < route.size(); ++i) {
    const Vector2Int a = route[i - 1], b = route[i];
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1);
    EXPECT_NE(p.Kind(b), DigCell::Blocked);
    if (b.y > a.y) {
      EXPECT_EQ(p.Kind(b), DigCell::Open);
    }
    if (b.y == a.y && p.Kind(b) != DigCell::Open) {
      EXPECT_NE(p.Kind({a.x, a.y - 1}), DigCell::Open);
    }
  }
}

TEST(DigRoute, DrillsStraightDownThroughRock) {
  const Patch p({"rrSrr", "rrrrr", "rrrrr", "rrrrr"});
  const auto route = p.Plan(3);
  ExpectPlayable(p, route);
  ASSERT_EQ(route.size(), 4u);
  for (const Vector2Int& c : route) EXPECT_EQ(c.x, 2);
}

TEST(DigRoute, GoesRoundAWallToTheNearestWayDown) {
  // Standing on a structure's roof: the gap on the right is nearer than the
  // one on the left, and the way is drilled sideways above the roof.
  const Patch p(
      {"rrrrrrrrrr", "rrrrSrrrrr", "r.####.rrr", "r.#..#.rrr", "r.####.rrr", "rrrrrrrrrr"});
  const auto route = p.Plan(4);
  ExpectPlayable(p, route);
  EXPECT_EQ(route.back().y, -5);
  bool right = false;
  for (const Vector2Int& c : route) right |= c.x == 6;
  EXPECT_TRUE(right) << "the gap on the right is the nearer one";
}

TEST(DigRoute, DrillsSidewaysOnlyWhereTheRigStands) {
  // Down a shaft over open space the rig cannot drill the rock beside it: it
  // drops to the shaft's floor and drills out from there.
  const Patch p({"rrSrr", "rr.rr", "rr.rr", "#r.##", "rr###", "rrrrr"});
  const auto route = p.Plan(5);
  ExpectPlayable(p, route);
  EXPECT_EQ(route.back().y, -5);
}

TEST(DigRoute, FliesUpOnlyThroughTheOpenAndStopsWhereNothingLeadsOn) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int deepest;
  };
  const Case cases[] = {
      // Walled in below and beside, rock above: the drill never points up.
      {"walled in", {"rrr", "#S#", "###"}, -1},
      // The only way out is up a shaft and sideways over a ledge.
      {"up and over", {"rrrrr", "rrrrr", "#..rr", "#.#rr", "#S#rr", "###rr", "###rr"}, -6},
      // A pit with nothing deeper than the start.
      {"pit", {"rrrr", "#S.#", "####"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Patch p(c.rows);
    const auto route = p.Plan(10);
    ExpectPlayable(p, route);
    EXPECT_EQ(route.back().y, c.deepest);
  }
}

TEST(DigRoute, FightsThroughMonstersOnlyWhereNothingElseLeadsOn) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool fights;  ///< the way goes through a monster's cell
    int deepest;
  };
  const Case cases[] = {
      // A structure's hall: its floor's only gap is full of monsters. Seen as
      // walls, nothing leads below the floor; fought, the way drops through.
      {"a floor gap full of monsters",
       {"#......#", "#S.....#", "###mm###", "rrrrrrrr", "rrrrrrrr"},
       true,
       -4},
      // A monster right under the rig in rock: drilling round it is cheaper
      // than the fight.
      {"a monster in the shaft", {"rrSrr", "rrmrr", "rrmrr", "rrrrr", "rrrrr"}, false, -4},
      // A monster over the rig's head is no way out: the drill never points up.
      {"a monster above", {"#m#", "#S#", "###"}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Patch p(c.rows);
    const auto route = p.Plan(static_cast<int>(c.rows.size()) - 1);
    ExpectPlayable(p, route);
    bool fights = false;
    for (const Vector2Int& cell : route) fights |= p.Kind(cell) == DigCell::Monster;
    EXPECT_EQ(fights, c.fights);
    EXPECT_EQ(route.back().y, c.deepest);
  }
  // The gap seen as walls: the rig stays on the floor.
  const Patch walled({"#......#", "#S.....#", "########", "rrrrrrrr"});
  EXPECT_EQ(walled.Plan(3).back().y, -1);
}

}  // namespace
