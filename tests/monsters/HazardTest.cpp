// The world's hazards: the spikes that hurt on touch and the loose block that
// drops through open space and takes its claim on the world with it.
#include "DangerFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "monsters/Ryan.h"
#include "monsters/Skuai.h"

namespace {

class HazardTest : public DangerFixture {};

TEST_F(HazardTest, DrawingAHazardCellMakesItsObjectWhichClaimsTheCell) {
  Stand();
  for (int oreId : {-1, -2}) {
    const int x = oreId == -1 ? 5 : 8;
    dr::GameObject* hazard = HazardIn(x, -4, oreId);
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->name, oreId == -1 ? "Hazard_1" : "Hazard_2");
    EXPECT_EQ(hazard->transform()->position(), dr::Vector3(x + 0.5f, -3.5f, 0));
    EXPECT_FALSE(map->tilemap->HasTile({2 * x, -8})) << "no ground painted under it";
    Frame();
    EXPECT_EQ(Cell(x, -4).oreId, oreId);
    EXPECT_EQ(Cell(x, -4).life, 1);
    EXPECT_EQ(Cell(x, -4).ryan.Get(), hazard);
    EXPECT_FALSE(Watched(hazard)) << "a hazard at rest is not watched";
  }
}

TEST_F(HazardTest, AClaimIsOnTheCellTheWorldFindsAtTheHazardsPosition) {
  Stand();
  dr::GameObject* spikes = HazardIn(5, -2, -1);
  auto* hazard = spikes->GetComponent<Ryan>();
  Frame();
  // A cell covers y ... y + 1: its lower edge belongs to it, not to the band's top row.
  for (float y : {-0.5f, -3.5f, -9.999f, -10.0f, -4.0f}) {
    spikes->transform()->SetPosition({5.5f, y, 0});
    hazard->SetGroup();
    const int cellY = map->WorldToCell({5.5f, y, 0}).y;
    EXPECT_EQ(Cell(5, cellY).ryan.Get(), spikes) << y;
    EXPECT_EQ(Cell(5, cellY).oreId, -1) << y;
    int claims = 0;
    for (const ItemAssets& r : map->LoadedMapItemAssets[1].tileItems)
      claims += r.ryan.Get() == spikes;
    EXPECT_EQ(claims, 1) << y;
  }
}

TEST_F(HazardTest, SpikesHurtOnceASecondWhileTouchedAndStopWhenLeft) {
  Stand();
  Hollow(20, 20, -1, -1);
  dr::GameObject* spikes = HazardIn(20, -1, -1);
  auto* ryan = spikes->GetComponent<Ryan>();
  ryan->shanghai = 500;  // the bare default
  Place({20.5f, 0.46f});
  const double before = pc->data.life;
  std::vector<int> hitFrames;
  double last = before;
  for (int f = 0; f < 125; ++f) {  // 2.5 s on the spikes
    Frame();
    if (pc->data.life != last) hitFrames.push_back(f);
    last = pc->data.life;
  }
  EXPECT_EQ(before - pc->data.life, 1500) << "at 0 s, 1 s and 2 s";
  ASSERT_EQ(hitFrames.size(), 3u);
  EXPECT_NEAR((hitFrames[2] - hitFrames[0]) * 0.02, 2.0, 0.05);

  Place({10.5f, 0.46f});  // off the spikes
  Seconds(3);
  EXPECT_FALSE(ryan->isTrigger);
  EXPECT_EQ(before - pc->data.life, 1500) << "no tick after the rig has left";
}

// A rig drilling down its own shaft beside a column of spikes never presses on
// them: it must come through whole. One that rubs the spikes' side is hurt.
TEST_F(HazardTest, SpikesBesideTheShaftHurtOnlyARigThatRubsAgainstThem) {
  struct Case {
    const char* what;
    int shaft;     // the rig's column
    int spikes;    // the column of spikes beside it
    float offset;  // of the rig's centre from its column's centre
    bool hurt;
  };
  const Case cases[] = {
      {"spikes on the right, rig centred", 10, 11, 0, false},
      {"spikes on the left, rig centred", 20, 19, 0, false},
      {"rig a little off centre, still clear", 30, 31, 0.02f, false},
      {"rig's side against the spikes' cell", 35, 36, 0.05f, true},
  };
  Stand();
  for (const Case& c : cases) {
    Hollow(c.shaft, c.shaft, -9, -1);
    for (int y = -7; y <= -3; ++y) HazardIn(c.spikes, y, -1)->GetComponent<Ryan>()->shanghai = 60;
  }
  Frames(2);
  for (const Case& c : cases) {
    const double before = pc->data.life;
    // Down the shaft at about two cells a second, as the drill goes.
    for (float y = -0.6f; y > -8.6f; y -= 0.04f) {
      Place({c.shaft + 0.5f + c.offset, y});
      Frame();
    }
    Frames(60);  // nothing goes on ticking down there either
    const double lost = before - pc->data.life;
    if (c.hurt) {
      EXPECT_GE(lost, 5 * 60) << c.what << ": each of the five spikes at least once";
    } else {
      EXPECT_EQ(lost, 0) << c.what;
    }
  }
}

TEST_F(HazardTest, ALooseBlockDropsAndMovesItsClaimToWhereItRests) {
  Stand();
  dr::GameObject* block = HazardIn(10, -3, -2);
  Seconds(1);
  EXPECT_NEAR(block->transform()->position().y, -2.5f, 0.05f) << "held by the ground below";
  EXPECT_FALSE(Watched(block));

  Hollow(10, 10, -6, -4);  // three rows of open space under it
  Seconds(2);
  EXPECT_NEAR(block->transform()->position().x, 10.5f, 1e-3) << "it keeps to its column";
  EXPECT_EQ(map->WorldToCell(block->transform()->position()).y, -6);
  for (int y : {-3, -4, -5}) {
    EXPECT_EQ(Cell(10, y).oreId, 0) << y;
    EXPECT_EQ(Cell(10, y).life, 0) << y;
    EXPECT_FALSE(Cell(10, y).ryan) << y;
  }
  EXPECT_EQ(Cell(10, -6).oreId, -2);
  EXPECT_EQ(Cell(10, -6).life, 1);
  EXPECT_EQ(Cell(10, -6).ryan.Get(), block);
  EXPECT_TRUE(Watched(block)) << "the world keeps its bands while it falls";
  Seconds(10);
  EXPECT_FALSE(Watched(block)) << "10 s after its last row change";
}

TEST_F(HazardTest, ABlockFallingOntoTheRigRestsOnItAndHurtsNothing) {
  Stand();
  // A chamber three cells wide and four high, the rig on its floor.
  Hollow(19, 21, -5, -2);
  Place({20.5f, -4.54f});
  Frames(20);
  ASSERT_TRUE(pc->isGroud);
  const double life = pc->data.life;
  dr::GameObject* block = HazardIn(20, -1, -2);  // right over the chamber
  Seconds(2);
  const dr::Vector3 p = block->transform()->position();
  EXPECT_GT(p.y, Pos().y) << "it lies on top of the rig";
  EXPECT_EQ(pc->data.life, life) << "a block hurts nothing by itself";
  int claims = 0;
  for (const ItemAssets& r : map->LoadedMapItemAssets[1].tileItems) claims += r.oreId == -2;
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(map->GetTileData(map->WorldToCell(p)).oreId, -2);
  EXPECT_EQ(Cell(20, -1).oreId, 0) << "its first cell is released";
}

}  // namespace
