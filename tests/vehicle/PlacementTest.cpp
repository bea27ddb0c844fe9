// Where the rig may be: a record's position outside the world is clamped or
// refused, a rig put down inside rock opens the cells it covers (whether the
// bands come from files or are made), and a rig found inside solid ground
// during play is pushed out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/io/JsonRecord.h"
#include "vehicle/VehicleFixture.h"

namespace {

class PlacementTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    BuildWorld();
  }
  void SaveRecordAt(const std::string& space) {
    PlayerData saved;
    saved.version = 2;
    saved.space = space;
    JsonUtil::instance().Save("Player_data", saved);
  }
  /// The cells the rig's body covers, all empty by their records.
  void ExpectCoveredCellsOpen() {
    const dr::Rect r = pc->BodyBounds();
    for (int y = static_cast<int>(std::floor(r.y)); y <= static_cast<int>(std::floor(r.y + r.h));
         ++y)
      for (int x = static_cast<int>(std::floor(r.x)); x <= static_cast<int>(std::floor(r.x + r.w));
           ++x) {
        if (y > -1 || !map->IsSolid({x, y, 0}).has_value()) continue;
        EXPECT_FALSE(*map->IsSolid({x, y, 0})) << "cell " << x << ", " << y;
      }
  }
};

// A finite but far position used to abort in the physics at every start.
TEST_F(PlacementTest, PositionsOutsideTheWorldAreClampedOrRefused) {
  const struct {
    const char* space;
    dr::Vector2 placed;
  } cases[] = {
      {"(20.50, -10000000.00, 0.00)", {20, 1}},  // far below any dig: the start
      {"(20.50, -1e30, 0.00)", {20, 1}},
      {"(1e30, -3.00, 0.00)", {39.49f, -3}},  // beside the columns: clamped in
      {"(-7.00, -3.00, 0.00)", {0.51f, -3}},
      {"(20.50, 3000.00, 0.00)", {20.5f, 19.49f}},  // above the ceiling
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.space);
    SaveRecordAt(c.space);
    Spawn(false);
    EXPECT_EQ(Pos(), c.placed);
    Settle();
    Release();
    Frames(5);
    EXPECT_TRUE(std::isfinite(Pos().y));
    Restart();
    BuildWorld();
  }
  const float nan = std::nanf("");
  EXPECT_EQ(PlayerController::PlaceablePosition({nan, -3, 0}), (dr::Vector3{20, 1, 0}));
  EXPECT_EQ(PlayerController::PlaceablePosition({5, nan, nan}), (dr::Vector3{20, 1, 0}));
}

// The rig comes back inside solid rock (a record saved ahead of its band
// files, or any position in rock): the cells it covers are opened as if
// drilled, with no pickups, and it stays where it was.
TEST_F(PlacementTest, ARigPutDownInRockOpensItsCellsAndStays) {
  for (bool bandsFromFiles : {false, true}) {
    SCOPED_TRACE(bandsFromFiles ? "bands from files" : "bands made anew");
    if (bandsFromFiles) {
      for (int b = 4; b <= 7; ++b) {
        MapItemAssets band;
        band.groupIndex = b;
        band.tileItems.resize(400);
        for (ItemAssets& cell : band.tileItems) cell.life = 100;
        JsonUtil::instance().Save(MapItemAssets::SaveName(b), band);
      }
    }
    SaveRecordAt("(20.50, -50.40, 0.00)");
    Spawn(false);
    Settle();
    ExpectCoveredCellsOpen();
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(pc->data.maxDeep, 0) << "opening is not digging";
    Release();
    Seconds(2);
    EXPECT_NEAR(Pos().y, -50.6f, 0.6f) << "the rig sank through the rock";
    Restart();
    BuildWorld();
  }
}

// A position that could not be read falls back to (0, 0, 0), inside the top
// row; the rig must not sink from there either.
TEST_F(PlacementTest, TheUnreadablePositionFallbackDoesNotSink) {
  SaveRecordAt("(garbage)");
  Spawn(false);
  Settle();
  ExpectCoveredCellsOpen();
  Release();
  Seconds(2);
  EXPECT_GT(Pos().y, -1.5f);
}

// During play the records can close around the rig (a band drawn around it,
// a cell filled in); the rig is pushed into the nearest open cell, or with
// rock all around, its cell is opened.
TEST_F(PlacementTest, ARigFoundInsideRockDuringPlayIsPushedOut) {
  Spawn();
  pc->rBody->SetGravityScale(0);
  Place({20.5f, -19.5f});
  Settle();
  Hollow(19, 21, -21, -19);
  Solid(20, 20, -20, -20);  // the rig's own cell turns solid under it
  Frame();
  const dr::Vector2 centre = pc->BodyBounds().Center();
  EXPECT_FALSE(*map->IsSolid(map->WorldToCell({centre.x, centre.y, 0})));
  EXPECT_LT(std::abs(centre.x - 20.5f) + std::abs(centre.y + 19.5f), 1.01f)
      << "pushed to a neighbouring cell";
  // Rock all around: the cell is opened instead.
  Solid(17, 23, -23, -17);
  Place({20.5f, -19.5f});
  Frame();
  EXPECT_FALSE(*map->IsSolid({20, -20, 0}));
  pc->rBody->SetGravityScale(tuning.gravityScale);
  Seconds(1);
  EXPECT_GT(Pos().y, -20.1f) << "the rig sank through the rock";
}

}  // namespace

namespace {

// A band whose file is still being read holds the rig above it: it never
// falls through rows that are not drawn yet, and stands on them once they are.
TEST_F(PlacementTest, ARigWaitsAboveABandThatIsStillBeingRead) {
  MapItemAssets solid;
  solid.groupIndex = 3;
  solid.tileItems.resize(400);
  for (ItemAssets& cell : solid.tileItems) cell.life = 100;
  JsonUtil::instance().Save("Maps_mapto3", solid);
  Spawn();
  Place({20.5f, -5.5f});  // bands 1 and 2 in memory and drawn
  Settle();
  Hollow(18, 22, -20, -1);  // a wide shaft down to the bottom of band 2
  // The read of band 3 waits behind a job of its own name until released.
  std::atomic<bool> release{false};
  Loom::RunAsync(
      [&release] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      "Maps_mapto3");
  Place({20.5f, -12.5f});  // band 3 is wanted from here on
  Frames(150);
  EXPECT_GT(pc->transform()->position().y, -21) << "fell into rows not drawn yet";
  EXPECT_FALSE(map->drawnRows.IsDrawn(20));
  release = true;
  Settle(30);
  EXPECT_TRUE(map->drawnRows.IsDrawn(20));
  EXPECT_GT(pc->transform()->position().y, -21) << "stands on the band once it is drawn";
  EXPECT_FALSE(pc->InRock());
}

// Moved while it waits (a door's trip, a reset), the rig waits where it was
// put, not at the height it waited at before.
TEST_F(PlacementTest, ARigMovedWhileItWaitsWaitsWhereItWasPut) {
  for (int b : {3, 7}) {
    MapItemAssets band;
    band.groupIndex = b;
    band.tileItems.resize(400);
    JsonUtil::instance().Save(MapItemAssets::SaveName(b), band);
  }
  Spawn();
  Place({20.5f, -5.5f});
  Settle();
  Hollow(18, 22, -20, -1);
  std::atomic<bool> release{false};
  for (int b : {3, 7})
    Loom::RunAsync(
        [&release] {
          while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        MapItemAssets::SaveName(b));
  Place({20.5f, -12.5f});
  Frames(100);             // held at the bottom of band 2
  Place({20.5f, -65.5f});  // band 7, still being read
  Frames(50);
  EXPECT_NEAR(pc->transform()->position().y, -65.5f, 0.5f);
  release = true;
  Settle(30);
  EXPECT_TRUE(map->drawnRows.IsDrawn(65));
  EXPECT_LT(pc->transform()->position().y, -60) << "pulled back up to where it waited before";
}

}  // namespace
