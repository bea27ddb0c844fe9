// Where a loose block may be: it rests in its cell over anything the records
// do not know to be open, however the ground under it is drawn, and it falls
// only through open cells. A block that never changes row is never watched,
// so a long dig keeps no band in memory for the blocks it passed.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DangerFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "monsters/Skuai.h"

namespace {

class LooseBlockTest : public DangerFixture {
 protected:
  int RowOf(const dr::GameObject* block) const {
    return static_cast<int>(std::floor(block->transform()->position().y));
  }
  /// The block lies in cell (x, y), which claims it, and only there.
  void ExpectClaimedAt(const dr::GameObject* block, int x, int y, const std::string& what) {
    const dr::Vector3 p = block->transform()->position();
    EXPECT_EQ(p.x, x + 0.5f) << what;
    EXPECT_EQ(map->WorldToCell(p).y, y) << what;
    EXPECT_EQ(Cell(x, y).oreId, -2) << what;
    EXPECT_EQ(Cell(x, y).ryan.Get(), block) << what;
    int claims = 0;
    for (const auto& [band, record] : map->LoadedMapItemAssets)
      for (const ItemAssets& r : record.tileItems) claims += r.ryan.Get() == block;
    EXPECT_EQ(claims, 1) << what;
  }
  /// A record that the ground is solid in (x, y), with nothing drawn there.
  void SolidButUndrawn(int x, int y) {
    ItemAssets& rec = Cell(x, y);
    rec.oreId = 0;
    rec.life = 100;
    map->SetTile({x, y, 0}, nullptr, true);
  }
  void Float(dr::Vector2 at) {
    Place(at);
    pc->rBody->SetGravityScale(0);
  }
};

TEST_F(LooseBlockTest, ARestingBlockKeepsItsCellForAMinuteWhateverItRestsOn) {
  Stand(30.5f);  // band 1 in memory, band 2 not
  struct Case {
    const char* what;
    int x, y;
  };
  const Case cases[] = {
      {"on ground", 4, -3},
      {"on another block", 6, -3},
      {"on spikes", 8, -4},
      {"on a structure's anchor", 10, -5},
      {"over ground not drawn yet", 12, -3},
      {"in the band's last row, the band below not in memory", 14, -10},
  };
  HazardIn(6, -4, -2);  // the block under the second case's
  HazardIn(8, -5, -1);
  Cell(10, -6).oreId = -1001;  // an anchor draws no ground of its own
  Cell(10, -6).life = 1;
  map->SetTile({10, -6, 0}, nullptr, true);
  SolidButUndrawn(12, -4);
  std::vector<dr::GameObject*> blocks;
  for (const Case& c : cases) blocks.push_back(HazardIn(c.x, c.y, -2));
  for (int step = 0; step < 3000; ++step) {
    Frame();
    for (size_t i = 0; i < blocks.size(); ++i)
      ASSERT_EQ(RowOf(blocks[i]), cases[i].y) << cases[i].what << " after " << step << " steps";
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    ExpectClaimedAt(blocks[i], cases[i].x, cases[i].y, cases[i].what);
    EXPECT_FALSE(Watched(blocks[i])) << cases[i].what;
  }
  EXPECT_EQ(map->MapLook.size(), 1u);
}

TEST_F(LooseBlockTest, ABlockStaysWhenTheBandBelowIsDroppedAndGoesWithItsOwnBand) {
  Stand(30.5f);
  Float({30.5f, -25});  // band 3: bands 2 to 4 in memory
  Settle();
  dr::Ref<dr::GameObject> block = HazardIn(14, -30, -2);  // band 3's last row
  Seconds(1);
  Float({30.5f, -15});  // band 2: band 4 goes, its ground undrawn row by row
  Settle();
  ASSERT_FALSE(map->LoadedMapItemAssets.count(4));
  Seconds(20);
  ASSERT_TRUE(block);
  ExpectClaimedAt(block.Get(), 14, -30, "over a dropped band");
  EXPECT_FALSE(Watched(block.Get()));

  Float({30.5f, 0.46f});  // back to the surface: band 3 goes too, and its block
  Settle();
  EXPECT_FALSE(block) << "a block leaves with its band";
  Float({30.5f, -25});
  Settle();
  const ItemAssets& back = Cell(14, -30);
  ASSERT_EQ(back.oreId, -2) << "saved where it lay";
  ASSERT_TRUE(back.ryan);
  EXPECT_EQ(back.ryan->transform()->position(), dr::Vector3(14.5f, -29.5f, 0));
}

TEST_F(LooseBlockTest, AFallingBlockStopsAtTheFirstCellThatIsNotOpen) {
  Stand(30.5f);
  struct Case {
    const char* what;
    int x;
    int restY;
  };
  // Each column is open from row -4 down to the row its block comes to rest
  // in; row -3 opens once the blocks stand in row -2.
  const Case cases[] = {
      {"on drawn ground", 4, -7},
      {"on ground not drawn yet", 6, -5},
      {"on a block at rest", 8, -6},
      {"on spikes", 10, -8},
  };
  for (const Case& c : cases) Hollow(c.x, c.x, c.restY, -4);
  SolidButUndrawn(6, -6);
  HazardIn(8, -7, -2);
  Hollow(10, 10, -9, -9);
  HazardIn(10, -9, -1);
  std::vector<dr::GameObject*> blocks;
  for (const Case& c : cases) blocks.push_back(HazardIn(c.x, -2, -2));
  Seconds(0.1f);
  for (const Case& c : cases) Hollow(c.x, c.x, -3, -3);
  Seconds(3);
  for (size_t i = 0; i < blocks.size(); ++i) {
    ExpectClaimedAt(blocks[i], cases[i].x, cases[i].restY, cases[i].what);
    EXPECT_EQ(Cell(cases[i].x, -2).oreId, 0) << cases[i].what << ": its first cell is released";
    EXPECT_TRUE(Watched(blocks[i])) << cases[i].what;
  }
  Seconds(9);
  for (size_t i = 0; i < blocks.size(); ++i)
    EXPECT_FALSE(Watched(blocks[i])) << cases[i].what << ": 10 s after its last row change";
  EXPECT_EQ(map->MapLook.size(), 1u);
}

TEST_F(LooseBlockTest, ABlockOnTheRigDropsToTheFloorWhenTheRigLeaves) {
  Stand();
  Hollow(19, 21, -5, -2);
  Place({20.5f, -4.54f});
  Frames(20);
  dr::GameObject* block = HazardIn(20, -1, -2);
  Seconds(2);
  ASSERT_GT(block->transform()->position().y, Pos().y) << "it lies on the rig";
  Place({30.5f, 0.46f});  // the rig is taken away
  Seconds(2);
  ExpectClaimedAt(block, 20, -5, "on the chamber's floor");
  EXPECT_TRUE(block->GetComponent<Skuai>()->Held());
}

TEST_F(LooseBlockTest, ALongDigKeepsOnlyTheRigsBandsAndTheBlocksInThem) {
  Stand();
  constexpr size_t kRefusedPerBand = 4;
  size_t mostBands = 0, mostWatched = 0, mostLoose = 0;
  // Forty bands down at a band every two seconds; the rig opens the cells it
  // is put in, so blocks over its shaft fall into it. A full hold leaves the
  // ore of every band lying beside the shaft.
  for (int band = 2; band <= 42; ++band) {
    Float({20.5f, -10.f * band + 5});
    Frame();
    for (size_t i = 0; i < kRefusedPerBand; ++i)
      if (dr::GameObject* refused = ores->GetSpriteById(1))
        refused->transform()->SetPosition({19.5f, -10.f * band + 5 - i, 0});
    for (int f = 0; f < 100; ++f) {
      if (f % 4 == 0) Loom::WaitForWorkers();
      Frame();
      mostBands = std::max(mostBands, map->LoadedMapItemAssets.size());
      mostWatched = std::max(mostWatched, map->MapLook.size());
      mostLoose = std::max(mostLoose, ores->LooseCount());
    }
  }
  Seconds(11);
  EXPECT_LE(mostBands, 6u);
  EXPECT_LE(mostWatched, 4u);
  EXPECT_LE(mostLoose, 3 * kRefusedPerBand) << "refused ore goes with its band";
  EXPECT_EQ(map->MapLook.size(), 1u) << "only the rig, once the blocks are at rest";
  EXPECT_EQ(map->LoadedMapItemAssets.size(), 3u);
  int blocks = 0;
  for (HazardCell* hazard : HazardCell::All()) {
    if (!dynamic_cast<Skuai*>(hazard)) continue;
    ++blocks;
    const dr::Vector3 p = hazard->transform()->position();
    const ItemAssets* record = map->FindTileData(map->WorldToCell(p));
    ASSERT_NE(record, nullptr) << "a block at y " << p.y << " outside the bands in memory";
    EXPECT_EQ(record->ryan.Get(), hazard->gameObject()) << "a block its cell does not claim";
  }
  EXPECT_GT(blocks, 0) << "the rig's last bands hold loose blocks";
}

}  // namespace
