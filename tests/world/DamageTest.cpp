// One attack on one cell: the same entry serves the drill and the bombs, so
// the rules they differ in (pickup, crack, empty cells, depth record) are
// held here side by side.
#include "WorldFixture.h"
#include "engine/core/Templates.h"

namespace {

// Each test sends attacks through DamageTile() and compares the returned TileHit with the cell's
// record and the two tilemaps. SetUp() steps the world until a second band is loaded and gives its
// cells equal values, no ore and a life of 100, so a test can count hits: an attack of 60 leaves
// 40 and a second one breaks the cell.
class DamageTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // A drilled ore creates its pickup from this template; an empty one is enough to check that it
    // appears and where.
    dr::Template::Register("TestPickup", [](dr::GameObject&) {});
    ores->OreTemplate = dr::Template("TestPickup");
    Steps(11);
    for (ItemAssets& r : map->LoadedMapItemAssets[1].tileItems) {
      r.oreId = 0;
      r.life = 100;
      r.angle = -360;
    }
  }
  void TearDown() override {
    dr::Template::Unregister("TestPickup");
    WorldFixture::TearDown();
  }
  // Returns the map's own record by reference, so writing to it changes the cell that the next
  // attack meets.
  ItemAssets& At(int x, int y) { return map->GetTileData({x, y, 0}); }
  // The drill keeps the defaults of TileAttack: it drops pickups, shows cracks and skips empty
  // cells. Blast() switches these three off.
  static TileAttack Drill(double atk) {
    TileAttack a;
    a.atk = atk;
    return a;
  }
  static TileAttack Blast(double atk) {
    TileAttack a;
    a.atk = atk;
    a.dropPickup = false;
    a.showCrack = false;
    a.skipEmpty = false;
    return a;
  }
};

TEST_F(DamageTest, LifeFallsAndBreaksAtZeroExactly) {
  At(3, -4).life = 25;
  // Draws the cell first, so that its absence after the break shows that the attack cleared it.
  map->SetTile({3, -4, 0}, &At(3, -4), true);
  TileHit hit = map->DamageTile({3, -4, 0}, Drill(10));
  EXPECT_EQ(hit.result, TileHit::Result::Damaged);
  EXPECT_EQ(hit.record, &At(3, -4));
  EXPECT_EQ(At(3, -4).life, 15);
  map->DamageTile({3, -4, 0}, Drill(10));
  // The third hit: 25 falls to 15, then 5, and 5 - 10 is held at 0.
  hit = map->DamageTile({3, -4, 0}, Drill(10));
  EXPECT_TRUE(hit.broken());
  EXPECT_EQ(At(3, -4).life, 0) << "overkill is not kept";
  // The terrain map is addressed here at twice the cell's coordinates, (3, -4) as (6, -8), while
  // the crack map uses the cell itself.
  EXPECT_FALSE(map->tilemap->HasTile({6, -8})) << "the terrain is cleared";
  EXPECT_FALSE(map->xiaoTilemap->HasTile({3, -4})) << "the crack goes with the cell";

  At(4, -4).life = 800;  // an attack equal to the life breaks it
  EXPECT_TRUE(map->DamageTile({4, -4, 0}, Blast(800)).broken());
}

TEST_F(DamageTest, TheCrackIsShownOnlyWhenAsked) {
  map->DamageTile({5, -4, 0}, Drill(60));
  EXPECT_NE(map->xiaoTilemap->GetTile({5, -4}), nullptr);
  map->DamageTile({6, -4, 0}, Blast(60));
  EXPECT_EQ(map->xiaoTilemap->GetTile({6, -4}), nullptr);
  EXPECT_EQ(At(6, -4).life, 40) << "a blast wears the cell all the same";
}

TEST_F(DamageTest, ABrokenOreLeavesAPickupOnlyForTheDrill) {
  At(7, -3).oreId = 3;
  At(8, -3).oreId = 3;
  const TileHit drilled = map->DamageTile({7, -3, 0}, Drill(1000));
  ASSERT_NE(drilled.pickup, nullptr);
  EXPECT_EQ(drilled.oreId, 3);
  // The pickup lies at the centre of the cell, half a unit from its corner on both axes.
  EXPECT_EQ(drilled.pickup->transform()->position(), dr::Vector3(7.5f, -2.5f, 0));
  const TileHit blasted = map->DamageTile({8, -3, 0}, Blast(1000));
  EXPECT_TRUE(blasted.broken());
  EXPECT_EQ(blasted.pickup, nullptr) << "a blast loses the ore";
  At(9, -3).oreId = -1;  // a hazard cell: nothing to pick up
  At(9, -3).life = 1;
  EXPECT_EQ(map->DamageTile({9, -3, 0}, Drill(10)).pickup, nullptr);
}

TEST_F(DamageTest, EmptyCellsAreSkippedByTheDrillOnly) {
  At(10, -5).life = 0;
  const TileHit drilled = map->DamageTile({10, -5, 0}, Drill(10));
  EXPECT_FALSE(drilled.hit());
  EXPECT_EQ(drilled.record, nullptr);
  EXPECT_EQ(At(10, -5).life, 0);
  // A blast does not skip the empty cell and reports it as broken, yet its life stays at 0 and
  // does not go negative.
  EXPECT_TRUE(map->DamageTile({10, -5, 0}, Blast(10)).broken());
  EXPECT_EQ(At(10, -5).life, 0);
}

TEST_F(DamageTest, TheDepthRecordMovesDownOnlyWhenACellBreaks) {
  int record = -3;
  TileAttack attack = Drill(60);
  // The attack writes through this pointer, so the variable has to outlive its use.
  attack.depthRecord = &record;
  attack.depth = -5;
  map->DamageTile({11, -6, 0}, attack);
  EXPECT_EQ(record, -3) << "the cell still stands";
  map->DamageTile({11, -6, 0}, attack);
  // The record takes attack.depth, not the cell's own y: the cell is at -6 but the record becomes
  // -5.
  EXPECT_EQ(record, -5);
  attack.depth = -2;  // breaking above the record leaves it
  map->DamageTile({12, -2, 0}, attack);
  map->DamageTile({12, -2, 0}, attack);
  EXPECT_EQ(record, -5);
}

TEST_F(DamageTest, CellsOutsideTheLoadedBandsAreMissedQuietly) {
  // One step past the left and right edges, the row at 0 and one above it, and a row below the
  // loaded bands.
  const dr::Vector3Int outside[] = {{-1, -3, 0}, {40, -3, 0}, {5, 0, 0}, {5, 3, 0}, {5, -25, 0}};
  for (dr::Vector3Int cell : outside) {
    EXPECT_EQ(map->FindTileData(cell), nullptr) << cell.x << "," << cell.y;
    EXPECT_NO_THROW({
      const TileHit hit = map->DamageTile(cell, Blast(800));
      EXPECT_FALSE(hit.hit()) << cell.x << "," << cell.y;
    });
  }
  // A cell inside is still found, so the null results above are not simply a lookup that fails
  // everywhere.
  EXPECT_EQ(map->FindTileData({5, -3, 0}), &At(5, -3));
}

}  // namespace
