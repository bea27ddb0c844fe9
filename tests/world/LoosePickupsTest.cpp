// Ore a full hold refuses lies loose in its band and goes back to the pool
// when that band is dropped: a long dig keeps the live pickups bounded by
// the bands in memory, and a band still in memory keeps its pickups.
#include <algorithm>
#include <set>

#include "WorldFixture.h"
#include "engine/core/Templates.h"

namespace {

class LoosePickupsTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    dr::Template::Register("TestPickup", [](dr::GameObject&) {});
    ores->OreTemplate = dr::Template("TestPickup");
  }
  void TearDown() override {
    WorldFixture::TearDown();
    dr::Template::Unregister("TestPickup");
  }
  /// A refused pickup of ore 1 lying in cell (x, y), as a break leaves it.
  dr::GameObject* Refused(int x, int y) {
    dr::GameObject* p = ores->GetSpriteById(1);
    p->transform()->SetPosition({x + 0.5f, y + 0.5f, 0});
    return p;
  }
};

TEST_F(LoosePickupsTest, ALongFullHoldDigKeepsTheLivePickupsBounded) {
  constexpr int kPerBand = 8;
  size_t most = 0;
  std::set<dr::GameObject*> made;
  for (int b = 1; b <= 40; ++b) {
    MoveTo(-10.f * b + 5);
    Settle(0);
    for (int i = 0; i < kPerBand; ++i) made.insert(Refused(20, -10 * b + 5 - (i % 4)));
    most = std::max(most, ores->LooseCount());
  }
  // The watched rig keeps at most three bands; each holds what was refused in it.
  EXPECT_LE(most, 3u * kPerBand);
  EXPECT_LE(ores->LooseCount(), 3u * kPerBand);
  // The pool hands the returned pickups out again instead of making new ones.
  EXPECT_LE(made.size(), 4u * kPerBand) << "objects made for 320 refused pieces";
}

TEST_F(LoosePickupsTest, PickupsStayWhileTheirBandIsInMemory) {
  MoveTo(-25);  // bands 1 to 3
  Settle();
  dr::GameObject* upper = Refused(3, -2);    // band 1
  dr::GameObject* lower = Refused(3, -28);   // band 3
  dr::GameObject* surface = Refused(10, 2);  // bounced out of the shaft: band 1's
  dr::GameObject* lost = Refused(10, -400);  // fell past every band in memory
  MoveTo(-35);                               // bands 2 to 4: band 1 goes
  Settle();
  EXPECT_EQ(ores->LooseCount(), 1u);
  EXPECT_EQ(lower->transform()->position(), dr::Vector3(3.5f, -27.5f, 0)) << "left where it lay";
  for (dr::GameObject* back : {upper, surface, lost})
    EXPECT_EQ(back->transform()->position(), dr::Vector3(99, 99, 0)) << "parked by the pool";
}

TEST_F(LoosePickupsTest, ATakenPickupIsNoLongerLoose) {
  dr::GameObject* p = Refused(5, -3);
  EXPECT_EQ(ores->LooseCount(), 1u);
  ores->Remove(p);  // the hold took it
  EXPECT_EQ(ores->LooseCount(), 0u);
  dr::Object::DestroyImmediate(Refused(5, -3));
  EXPECT_EQ(ores->LooseCount(), 0u) << "a destroyed pickup is not counted";
}

}  // namespace
