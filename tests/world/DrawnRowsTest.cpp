// Which rows the world has painted: the record the camera keeps to.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "world/DrawnRows.h"

namespace {

using RowRun = std::optional<std::pair<int, int>>;

TEST(DrawnRows, BandsAndRunsFollowTheRowsPainted) {
  DrawnRows rows(10);
  for (int r = 0; r < 10; ++r) rows.RowDrawn(r);   // band 1 whole
  for (int r = 10; r < 14; ++r) rows.RowDrawn(r);  // band 2 on its way
  for (int r = 30; r < 40; ++r) rows.RowDrawn(r);  // band 4, apart from the rest
  EXPECT_EQ(rows.Bands(), (std::vector<int>{1, 4}));
  EXPECT_EQ(rows.RunAround(5), RowRun({0, 13}));
  EXPECT_EQ(rows.RunAround(13), RowRun({0, 13}));
  EXPECT_EQ(rows.RunAround(35), RowRun({30, 39}));
  EXPECT_EQ(rows.RunAround(14), std::nullopt);

  rows.BandStarted(1);  // drawn anew: its rows wait for their turn again
  EXPECT_FALSE(rows.IsDrawn(0));
  EXPECT_EQ(rows.RunAround(12), RowRun({10, 13}));
  rows.BandDropped(4);
  EXPECT_EQ(rows.Bands(), std::vector<int>{});
  EXPECT_FALSE(rows.IsDrawn(39));
}

using DrawnRowsWorldTest = WorldFixture;

TEST_F(DrawnRowsWorldTest, RowsCountOnceThePainterHasFinishedThem) {
  MoveTo(-25);  // bands 2, 3 and 4
  Steps(1);
  EXPECT_TRUE(map->drawnRows.IsDrawn(10)) << "a band's first row is painted at once";
  EXPECT_FALSE(map->drawnRows.IsDrawn(11));
  EXPECT_EQ(map->drawnRows.Bands(), std::vector<int>{});
  Steps(9);
  EXPECT_EQ(map->drawnRows.Bands(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(map->drawnRows.RunAround(24), RowRun({10, 39}));

  // Down into band 5: band 2 is dropped at once, band 5 comes in row by row.
  MoveTo(-35);
  Steps(1);
  EXPECT_FALSE(map->drawnRows.IsDrawn(19)) << "a dropped band's rows no longer count";
  EXPECT_EQ(map->drawnRows.RunAround(34), RowRun({20, 40}));
  Settle();
  EXPECT_EQ(map->drawnRows.Bands(), (std::vector<int>{3, 4, 5}));

  // Back up: band 2 comes from its file and counts only once painted again.
  MoveTo(-25);
  Steps(1);
  EXPECT_EQ(map->drawnRows.RunAround(24), RowRun({20, 39}));
  Settle();
  EXPECT_EQ(map->drawnRows.Bands(), (std::vector<int>{2, 3, 4}));
}

}  // namespace
