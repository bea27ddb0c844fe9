// Painting cells from their records: ore faces, crack stages, uncovering.
#include "WorldFixture.h"

namespace {

// Tests edit a cell's record and call the painting methods directly. They run no frames after
// SetUp, so the row-by-row drawing does not repaint anything behind them.
class PaintingTest : public WorldFixture {
 protected:
  // A drawn band 1 whose cells are all plain ground at full life.
  void SetUp() override {
    WorldFixture::SetUp();
    // Ten rows at one row per step need ten steps. The records are replaced only afterwards, so
    // the random ores drawn into them do not decide what a test finds.
    Steps(11);
    for (ItemAssets& r : map->LoadedMapItemAssets[1].tileItems) {
      r.oreId = 0;
      r.life = 100;
      // -360 marks a face not yet turned, which IsUnturned reports; 0 would already be a face
      // turned upward.
      r.angle = -360;
    }
  }
  // Returns the live record, so writing through it changes the world's data but paints nothing. A
  // cell outside the bands in memory throws MapLookupError.
  ItemAssets& At(int x, int y) { return map->GetTileData({x, y, 0}); }
  void Break(int x, int y) {
    // The record is emptied before the repaint, so the cell already counts as dug out when its
    // neighbours are uncovered.
    At(x, y).life = 0;
    map->SetTile({x, y, 0}, nullptr, false);
  }
  dr::TileBase* Crack(int x, int y) { return map->xiaoTilemap->GetTile({x, y}); }
};

TEST_F(PaintingTest, FaceAngles) {
  // The arguments are the offset from the ore to its open neighbour: (1, 0) is open ground on the
  // right and turns the face by -90.
  EXPECT_FLOAT_EQ(MapManger::FaceAngle(0, 1), 0);
  EXPECT_FLOAT_EQ(MapManger::FaceAngle(1, 0), -90);
  EXPECT_FLOAT_EQ(MapManger::FaceAngle(-1, 0), 90);
  EXPECT_FLOAT_EQ(MapManger::FaceAngle(0, -1), -180);
}

TEST_F(PaintingTest, CrackStagesFollowTheRemainingLife) {
  struct Case {
    double life;
    int oreId;
    dr::TileBase* expected;
  };
  // The stage depends on the share of full life left, not on the life itself: 75 of 100 would show
  // no crack, but 75 of iron's 200 is 37.5 % and shows the medium one.
  const Case cases[] = {
      {100, 0, nullptr},     {74.5, 0, nullptr},    {74, 0, &crackLight},
      {50, 0, &crackLight},  {49, 0, &crackMedium}, {25, 0, &crackMedium},
      {24, 0, &crackHeavy},  {0.5, 0, &crackHeavy}, {75, 3, &crackMedium},  // iron: 200
      {100, 3, &crackLight}, {1, -1, &crackHeavy}};
  int x = 0;
  for (const Case& c : cases) {
    // Each case has its own column, so a crack left by one cannot pass for the result of the next.
    At(x, -3).life = c.life;
    At(x, -3).oreId = c.oreId;
    map->SetXiaoTile({x, -3, 0});
    EXPECT_EQ(Crack(x, -3), c.expected) << "life " << c.life << " ore " << c.oreId;
    ++x;
  }
}

TEST_F(PaintingTest, HiddenOreTurnsTowardTheBrokenCell) {
  At(5, -5).oreId = 2;
  At(5, -5).life = -1;
  map->SetTile({5, -5, 0}, &At(5, -5), true);
  EXPECT_FALSE(map->oreTilemap->HasTile({5, -5})) << "no open neighbour: no face";
  EXPECT_EQ(At(5, -5).life, 150) << "the first painting resolves the unset life";
  Break(5, -4);  // the cell above: the ore below it is the first neighbour visited
  EXPECT_FLOAT_EQ(At(5, -5).angle, 0);
  EXPECT_TRUE(map->oreTilemap->HasTile({5, -5}));
  EXPECT_FLOAT_EQ(map->oreTilemap->GetRotation({5, -5}), 0);

  At(8, -3).oreId = 2;  // above the next broken cell: uncovered with its face down
  Break(8, -4);
  EXPECT_FLOAT_EQ(At(8, -3).angle, -180);
}

TEST_F(PaintingTest, AnOreAlreadyTurnedBelowEndsTheSearch) {
  At(5, -6).oreId = 1;
  At(5, -6).angle = 90;
  At(4, -5).oreId = 1;  // left neighbour, still hidden
  // The cell below is visited first. Its angle of 90 says it is already turned, so the search ends
  // there and the left neighbour keeps its -360.
  Break(5, -5);
  EXPECT_TRUE(At(4, -5).IsUnturned());
}

TEST_F(PaintingTest, ColumnZeroStopsAtTheWorldEdge) {
  At(1, -5).oreId = 1;  // right neighbour: never visited, the left lookup fails first
  Break(0, -5);
  EXPECT_TRUE(At(1, -5).IsUnturned());
}

TEST_F(PaintingTest, ClearingRemovesAllLayersAndPaintingAnOpenOreShowsItsFace) {
  // 40 % of full life paints a medium crack, which gives the clearing something to remove from the
  // crack layer.
  At(3, -3).life = 40;
  map->SetXiaoTile({3, -3, 0});
  Break(3, -3);
  // World cell (3, -3) covers terrain tiles (6, -6) to (7, -5); these are two opposite corners.
  EXPECT_FALSE(map->tilemap->HasTile({6, -6}));
  EXPECT_FALSE(map->tilemap->HasTile({7, -5}));
  EXPECT_EQ(Crack(3, -3), nullptr);
  At(2, -3).oreId = 4;
  At(2, -3).life = -1;
  map->SetTile({2, -3, 0}, &At(2, -3), true);
  EXPECT_FLOAT_EQ(At(2, -3).angle, -90) << "the only open neighbour is to the right";
  EXPECT_TRUE(map->oreTilemap->HasTile({2, -3}));
}

TEST_F(PaintingTest, DeepGroundIsTougherAndItsCracksUseTheRaisedLife) {
  ItemAssets deep;
  deep.oreId = 0;
  deep.life = -1;
  map->CreateOre(deep, 501);
  EXPECT_DOUBLE_EQ(deep.life, 120);
  ItemAssets shallow;
  map->CreateOre(shallow, 500);
  EXPECT_DOUBLE_EQ(shallow.life, 100);
  ItemAssets record;
  record.life = 90;  // 75 % of 120 at depth 501 (row y = -492)
  // CreateOre takes a depth but FullLife takes a row. Measured against 100 the same record would
  // stand at 90 % and show no crack.
  EXPECT_DOUBLE_EQ(map->FullLife(record, -492), 120);
}

TEST_F(PaintingTest, HazardRecordsBecomeObjectsAtTheCellCentre) {
  dr::Template::Register("TestHazard", [](dr::GameObject& root) { root.tag = "Hazard"; });
  map->ryan = dr::Template("TestHazard");
  At(6, -7).oreId = -1;
  At(6, -7).life = 1;
  map->SetTile({6, -7, 0}, &At(6, -7), true);
  dr::GameObject* hazard = At(6, -7).ryan.Get();
  ASSERT_NE(hazard, nullptr);
  // A cell's position is its lower left corner, so the centre of (6, -7) is half a unit further on
  // both axes: (6.5, -6.5).
  EXPECT_FLOAT_EQ(hazard->transform()->position().x, 6.5f);
  EXPECT_FLOAT_EQ(hazard->transform()->position().y, -6.5f);
  EXPECT_FALSE(map->tilemap->HasTile({12, -14}));
  EXPECT_EQ(Crack(6, -7), &crackHeavy);
  dr::Template::Unregister("TestHazard");
}

}  // namespace
