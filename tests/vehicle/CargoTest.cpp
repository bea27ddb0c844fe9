// Ore pickups entering the vehicle's trigger, the cargo hold, and the floating label.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehicle/GetOre.h"
#include "vehicle/OreCollect.h"
#include "vehicle/VehicleFixture.h"

namespace {

// Rests the rig on a floor before each test, so a pickup placed just above it meets the rig's
// trigger within a few frames. The tests then read the hold, the pool, the labels and the recorded
// sounds and tips.
class CargoTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    Floor();
    Spawn();
    FramesUntil([&] { return pc->isGroud; });
  }
  /// A pickup of ore `id` dropped onto the vehicle; the frames until it is gone.
  dr::GameObject* Drop(int id) {
    // The pickup comes from the same pool that takes it back, so the returned pointer can still be
    // examined after the rig has collected it. A refused pickup is returned in the same way, and
    // Parked tells the two apart.
    dr::GameObject* pickup = ores->GetSpriteById(id);
    pickup->transform()->SetPosition({Pos().x, Pos().y + 0.4f, 0});
    Frames(3);
    return pickup;
  }
  // Pickups handed back are moved far off to the right, well away from the rig, so the position
  // alone shows whether one was taken.
  bool Parked(dr::GameObject* pickup) { return pickup->transform()->position().x > 90; }
  // Searches the whole scene, so labels of earlier drops that have not been removed yet are
  // included. Callers should not rely on the order.
  std::vector<GetOre*> Labels() {
    std::vector<GetOre*> out;
    for (auto* go : dr::Engine::Get().FindObjects(
             [](dr::GameObject* g) { return g->GetComponent<GetOre>() != nullptr; }))
      out.push_back(go->GetComponent<GetOre>());
    return out;
  }
};

TEST_F(CargoTest, PiecesOfAKindShareOneEntryInCollectionOrder) {
  Drop(2);
  Drop(5);
  Drop(2);
  ASSERT_EQ(pc->data.ores.size(), 2u);
  EXPECT_EQ(pc->data.ores[0].id, 2);
  EXPECT_EQ(pc->data.ores[0].num, 2);
  EXPECT_EQ(pc->data.ores[1].id, 5);
  EXPECT_EQ(pc->data.ores[1].num, 1);
  // Load counts pieces and not entries: two of ore 2 and one of ore 5 make 3, although the hold
  // has two entries.
  EXPECT_EQ(OreCollect::Load(*pc), 3);
  EXPECT_EQ(Count("coin"), 3);
}

TEST_F(CargoTest, TakenPickupGoesBackToThePoolWithAGreenLabel) {
  dr::GameObject* pickup = Drop(3);
  EXPECT_TRUE(Parked(pickup));
  EXPECT_EQ(ores->PoolSize(), 1u);
  auto labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->count->text(), "+1");
  EXPECT_EQ(labels[0]->count->color, (dr::Color{0, 1, 0, 1}));
  EXPECT_EQ(labels[0]->spriteRenderer->sprite, ores->GetAssetsById(3)->oreSprite());
}

// A box's drop lands on the rig all at once: each piece's label stays readable.
TEST_F(CargoTest, LabelsOfPiecesTakenInOneFrameStandOneAboveTheOther) {
  // No frame runs between the placements, so all three pieces reach the trigger together and their
  // labels would otherwise cover each other.
  for (int id : {3, 3, 5})
    ores->GetSpriteById(id)->transform()->SetPosition({Pos().x, Pos().y + 0.4f, 0});
  Frames(3);
  ASSERT_EQ(OreCollect::Load(*pc), 3);
  std::vector<float> heights;
  for (GetOre* label : Labels()) heights.push_back(label->WorldPoint().y);
  ASSERT_EQ(heights.size(), 3u);
  // Sorted because the search gives no promise about which label comes first; the gaps between
  // neighbours are what counts.
  std::sort(heights.begin(), heights.end());
  EXPECT_NEAR(heights[1] - heights[0], OreCollect::kLabelStep, 1e-4);
  EXPECT_NEAR(heights[2] - heights[1], OreCollect::kLabelStep, 1e-4);
  Drop(2);  // a later piece starts from its own spot again
  float lowest = 1e9f;
  for (GetOre* label : Labels()) lowest = std::min(lowest, label->WorldPoint().y);
  EXPECT_LE(lowest, heights[0] + 1e-3f);
}

TEST_F(CargoTest, AFullHoldRefusesAndTheNinthPieceStillFits) {
  const int capacity = pc->data.GetItemMax();
  ASSERT_EQ(capacity, 15);  // 10 of the record + 5 of the starting body
  // One below the limit, so the next piece is the last that fits: 14 + 1 = 15. It is of another
  // kind, which shows that the limit covers the whole hold and not a single entry.
  pc->data.ores = {{1, capacity - 1}};
  dr::GameObject* last = Drop(4);
  EXPECT_TRUE(Parked(last));
  EXPECT_EQ(OreCollect::Load(*pc), capacity);
  EXPECT_TRUE(tips.empty());
  dr::GameObject* refused = Drop(4);
  EXPECT_FALSE(Parked(refused)) << "left in the world";
  EXPECT_EQ(OreCollect::Load(*pc), capacity);
  // Three frames pass with the refused piece at the rig, yet the tip must appear once and not once
  // per frame.
  EXPECT_EQ(tips, (std::vector<std::string>{"背包已满！"}));
}

// The rock has a body, a collider and an ore item like a real pickup. Only its layer differs, so
// the layer alone must keep it out of the hold.
TEST_F(CargoTest, OtherLayersAreIgnored) {
  auto* rock = dr::GameObject::Create("Rock");
  rock->layer = dr::LayerMask::NameToLayer("Default");
  rock->AddComponent<dr::Rigidbody2D>();
  rock->AddComponent<dr::CircleCollider2D>()->SetRadius(0.2f);
  rock->AddComponent<OreController>()->item = ores->GetAssetsById(1);
  rock->transform()->SetPosition({Pos().x, Pos().y + 0.4f, 0});
  Frames(3);
  EXPECT_TRUE(pc->data.ores.empty());
  EXPECT_EQ(Count("coin"), 0);
}

TEST(GetOreLabel, InitShowsTheNumber) {
  struct Case {
    int num;
    const char* text;
    bool green;
  } cases[] = {{1, "+1", true}, {-10, "-10", false}, {0, "0", false}, {25, "+25", true}};
  // These tests use the shared engine without a fixture, so each clears it at the start and again
  // at the end to leave nothing for the next test.
  dr::Engine::Get().Reset();
  GetOre::RegisterTemplate();
  for (const auto& c : cases) {
    auto* label = dr::Instantiate(dr::Template(GetOre::kTemplate))->GetComponent<GetOre>();
    label->Init(nullptr, c.num);
    EXPECT_EQ(label->count->text(), c.text);
    const dr::Color want = c.green ? dr::Color{0, 1, 0, 1} : GetOre::kTemplateColor;
    EXPECT_EQ(label->count->color, want) << c.num;
  }
  dr::Engine::Get().Reset();
}

TEST(GetOreLabel, RemovedOneAndAHalfSecondsAfterItsAnimation) {
  dr::Engine::Get().Reset();
  GetOre::RegisterTemplate();
  // The Ref turns false once the object is destroyed, which makes the checks at the end possible;
  // a plain pointer would dangle there.
  dr::Ref<dr::GameObject> label(dr::Instantiate(dr::Template(GetOre::kTemplate), {3, 4, 0}, 0));
  auto step = [] { dr::Engine::Get().Frame(0.02); };
  // 39 steps of 0.02 s make 0.78 s, just before the animation's end at about 0.8 s. The two
  // further steps pass it with one to spare, so rounding in the summed time does not matter.
  for (int i = 0; i < 39; ++i) step();
  EXPECT_FALSE(label->GetComponent<GetOre>()->Removing());
  step();
  step();
  EXPECT_TRUE(label->GetComponent<GetOre>()->Removing());
  // Brackets the 1.5 s delay: 70 steps are 1.4 s, when the label must still exist, and 10 more
  // make 1.6 s, when it must be gone.
  for (int i = 0; i < 70; ++i) step();
  EXPECT_TRUE(label) << "still fading";
  for (int i = 0; i < 10; ++i) step();
  EXPECT_FALSE(label);
  dr::Engine::Get().Reset();
}

}  // namespace
