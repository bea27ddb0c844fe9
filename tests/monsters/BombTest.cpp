// Bombs: the fuse, the two patterns at the world's edges and the surface, the
// tiles they break, the vehicle in the blast, and a band gone before the blast.
#include <set>
#include <utility>

#include "DangerFixture.h"
#include "monsters/BaseMaster.h"
#include "monsters/BoomR.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFactory.h"
#include "support/SourcePaths.h"

namespace {

class BombTest : public DangerFixture {
 protected:
  /// Every cell of band 1 solid plain ground at `life`.
  void FillBand(double life) {
    for (int x = 0; x < 40; ++x)
      for (int y = -10; y <= -1; ++y) Cell(x, y).life = life;
  }
  std::set<std::pair<int, int>> Broken() {
    std::set<std::pair<int, int>> cells;
    for (int x = 0; x < 40; ++x)
      for (int y = -10; y <= -1; ++y)
        if (Cell(x, y).life == 0) cells.insert({x, y});
    return cells;
  }
  Zhadan* Drop(const char* kind, dr::Vector2 at) { return Make(kind, at)->GetComponent<Zhadan>(); }
};

TEST_F(BombTest, TheFuseBurnsFiveSecondsThenTheBombIsGone) {
  Stand(30.5f);
  FillBand(100);
  dr::Ref<dr::GameObject> bomb = Make("TestBomb", {10.5f, -4.5f});
  Frame();
  EXPECT_TRUE(Watched(bomb.Get())) << "its bands stay while it burns";
  EXPECT_NEAR(bomb->GetComponent<Zhadan>()->FuseLeft(), 4.98f, 0.03f);
  Seconds(4.8f);
  ASSERT_TRUE(bomb);
  EXPECT_EQ(Cell(10, -5).life, 100);
  Seconds(0.3f);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(Cell(10, -5).life, 0);
  for (const auto& w : map->MapLook) EXPECT_NE(w.Get(), nullptr);
  EXPECT_EQ(map->MapLook.size(), 1u) << "only the vehicle is watched again";
}

TEST_F(BombTest, PatternsAtTheEdgesAndTheSurface) {
  struct Case {
    const char* kind;
    dr::Vector2 at;
    std::set<std::pair<int, int>> broken;
  };
  const Case cases[] = {
      {"TestBomb", {10.5f, -4.5f}, {{10, -5}, {11, -5}, {9, -5}, {10, -4}, {10, -6}}},
      // At the left edge: nothing beyond column 0.
      {"TestBomb", {0.5f, -4.5f}, {{0, -5}, {1, -5}, {0, -4}, {0, -6}}},
      // In the top row: the surface and the air above it are not tiles.
      {"TestBomb", {39.5f, -0.5f}, {{39, -1}, {38, -1}, {39, -2}}},
      {"TestC4",
       {0.5f, -5.5f},
       {{0, -4},
        {1, -4},
        {0, -5},
        {1, -5},
        {2, -5},
        {0, -6},
        {1, -6},
        {2, -6},
        {0, -7},
        {1, -7},
        {2, -7},
        {0, -8},
        {1, -8}}},
      {"TestC4",
       {20.5f, -0.5f},
       {{19, -1},
        {20, -1},
        {21, -1},
        {18, -1},
        {22, -1},
        {18, -2},
        {19, -2},
        {20, -2},
        {21, -2},
        {22, -2},
        {19, -3},
        {20, -3},
        {21, -3}}},
  };
  for (const Case& c : cases) {
    Restart();
    Stand(30.5f);
    FillBand(100);
    Drop(c.kind, c.at);
    Seconds(5.1f);
    EXPECT_EQ(Broken(), c.broken) << c.kind << " at " << c.at.x << ", " << c.at.y;
  }
}

TEST_F(BombTest, ToughTilesKeepTheRestOfTheirLife) {
  Stand(30.5f);
  FillBand(800);
  Cell(5, -5).life = 1000;
  Cell(5, -5).oreId = 3;
  Drop("TestBomb", {5.5f, -4.5f});
  Seconds(5.1f);
  EXPECT_EQ(Cell(5, -5).life, 200);
  EXPECT_EQ(Cell(6, -5).life, 0) << "life equal to the attack breaks";
  EXPECT_FALSE(map->xiaoTilemap->HasTile({5, -5})) << "a blast leaves no crack";
  Drop("TestBomb", {5.5f, -4.5f});
  Seconds(5.1f);
  EXPECT_EQ(Cell(5, -5).life, 0) << "a second bomb finishes it";
  EXPECT_TRUE(Pickups().empty()) << "the ore of a blasted tile is lost";
}

TEST_F(BombTest, TheVehicleInABlastCellLosesTheAttackOnce) {
  struct Case {
    const char* kind;
    dr::Vector2 bomb;
    double loss;
  };
  // The rig stands in cell (20, 0), just above the ground.
  const Case cases[] = {
      {"TestBomb", {20.5f, 0.5f}, 800},  // its own cell
      {"TestC4", {21.5f, -0.5f}, 800},   // one of 21 cells
      {"TestBomb", {21.5f, -0.5f}, 0},   // diagonal: outside the plus
      {"TestC4", {23.5f, 0.5f}, 0},      // three columns off
  };
  for (const Case& c : cases) {
    Restart();
    Stand(20.5f);
    const double life = pc->data.life;
    Drop(c.kind, c.bomb);
    Seconds(5.1f);
    EXPECT_EQ(life - pc->data.life, c.loss) << c.kind << " at " << c.bomb.x << ", " << c.bomb.y;
  }
}

TEST_F(BombTest, ABlastHitsEveryMonsterAndTreasureBoxInItsAreaOnce) {
  MonsterFactory::Register(MonsterCatalogue::Load(dr::test::ContentFile("monsters/monsters.json")));
  struct Case {
    const char* what;
    const char* name;
    dr::Vector2 at;
    double loss;
  };
  // The bomb's plus covers (10, -5) and its four neighbours; a box's body is
  // more than a column wide.
  const Case cases[] = {
      {"a box in a blast cell", "Box_Chest", {9.5f, -4.5f}, 800},
      {"a box across two blast cells", "Box_Chest", {11.f, -4.5f}, 800},
      {"a walker in a blast cell", "Monster_Crawler", {10.5f, -3.5f}, 800},
      {"a box off the plus", "Box_Chest", {12.5f, -3.5f}, 0},
  };
  Stand(30.5f);
  Drop("TestBomb", {10.5f, -4.5f});
  Seconds(4.9f);
  std::vector<dr::Ref<BaseMaster>> monsters;
  for (const Case& c : cases) {
    BaseMaster* m =
        dr::Instantiate(dr::Template(c.name), {c.at.x, c.at.y, 0}, 0)->GetComponent<BaseMaster>();
    ASSERT_NE(m, nullptr) << c.name;
    m->maxLife = 100000;
    monsters.emplace_back(m);
  }
  // A box with the life it comes with, beside the bomb: the blast breaks it.
  dr::Ref<dr::GameObject> chest = dr::Instantiate(dr::Template("Box_Chest"), {10.5f, -5.5f, 0}, 0);
  Seconds(0.6f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(monsters[i]) << cases[i].what;
    EXPECT_EQ(100000 - monsters[i]->life, cases[i].loss) << cases[i].what;
  }
  EXPECT_FALSE(chest) << "600 life is less than the blast's 800";
}

TEST_F(BombTest, ABlastOnAHazardCellEmptiesItsRecordButKeepsTheObject) {
  Stand(30.5f);
  dr::Ref<dr::GameObject> spikes = HazardIn(12, -6, -1);
  Frame();
  Drop("TestBomb", {12.5f, -5.5f});
  Seconds(5.1f);
  EXPECT_EQ(Cell(12, -6).life, 0);
  EXPECT_TRUE(spikes) << "it stays until its band is dropped";
}

TEST_F(BombTest, ABombWhoseBandWasDroppedBlastsNoTile) {
  Stand(30.5f);
  FillBand(100);
  dr::Ref<dr::GameObject> bomb = Make("TestBomb", {10.5f, -4.5f});
  Frame();
  std::erase_if(map->MapLook, [&](const auto& w) { return w.Get() == bomb.Get(); });
  // The rig flies far down: band 1 is written and dropped.
  Place({30.5f, -45});
  pc->rBody->SetGravityScale(0);
  Settle(4);
  ASSERT_FALSE(map->LoadedMapItemAssets.count(1));
  Seconds(5.1f);
  EXPECT_FALSE(bomb);
  Place({30.5f, 0.5f});
  Settle(12);
  ASSERT_TRUE(map->LoadedMapItemAssets.count(1));
  EXPECT_EQ(Cell(10, -5).life, 100) << "the band's file was not touched by the blast";
}

}  // namespace
