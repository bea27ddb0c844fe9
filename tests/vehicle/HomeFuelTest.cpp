// The way home: the fuel estimate for a straight climb to the surface, checked
// against the rig's own physics, and the once-per-crossing warning memory.
#include <cmath>
#include <vector>

#include "vehicle/HomeFuel.h"
#include "vehicle/HomeWarning.h"
#include "vehicle/VehicleFixture.h"

namespace {

class HomeFuelTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    Spawn();
  }
  double NeededFrom(float depth) { return HomeFuel::Needed(HomeFuel::Of(*pc), depth); }
  /// Equips flight unit `id` of the catalogue (owned at level 1).
  void EquipFlight(int id) {
    pc->data.flyCompId = id;
    pc->data.carComp.clear();
    pc->data.Init();
  }
};

TEST_F(HomeFuelTest, EstimateGrowsWithDepthAndShrinksWithABetterFlightUnit) {
  std::vector<double> propeller;
  for (float depth : {1.f, 10.f, 30.f, 300.f, 3000.f}) propeller.push_back(NeededFrom(depth));
  for (size_t i = 1; i < propeller.size(); ++i)
    EXPECT_GT(propeller[i], propeller[i - 1]) << "depth step " << i;
  EXPECT_NEAR(propeller[0] * 10, std::round(propeller[0] * 10), 1e-9) << "tenths";

  EquipFlight(8);  // the jet: much more lift, a little more burn
  ASSERT_EQ(pc->data.flyComp->carName, "fly_jet");
  EXPECT_LT(NeededFrom(30), propeller[2]);
  EXPECT_LT(NeededFrom(3000), propeller[4]);
}

TEST_F(HomeFuelTest, NothingIsNeededAtTheSurfaceAndALiftThatCannotCarryNeverGetsHome) {
  EXPECT_EQ(NeededFrom(0), 0);
  EXPECT_EQ(NeededFrom(-4), 0);
  const HomeFuel::Estimate surface = HomeFuel::For(*pc);  // spawned above ground
  EXPECT_FALSE(surface.underground);
  EXPECT_EQ(surface.fuelNeeded, 0);
  EXPECT_TRUE(surface.canReturn);

  HomeClimb heavy = HomeFuel::Of(*pc);
  heavy.weight = heavy.lift;  // hovers at best
  EXPECT_TRUE(std::isinf(HomeFuel::Needed(heavy, 5)));
  heavy = HomeFuel::Of(*pc);
  heavy.drag = 0;  // nothing holds the speed: the model has no answer
  EXPECT_TRUE(std::isinf(HomeFuel::Needed(heavy, 5)));
}

// The closed form against the real rig: it flies from rest in open air from
// a depth straight up, and the fuel it burns until its body is at the
// surface must lie within the estimate and not far below it.
TEST_F(HomeFuelTest, EstimateCoversARealClimbWithoutGreatWaste) {
  struct Case {
    int flight;
    float depth;
  };
  // The jet from 30 is up in about four ticks of the fuel clock, where one
  // tick either way is a quarter of the burn: only the upper bound holds there.
  for (Case c : {Case{6, 30}, Case{6, 120}, Case{8, 30}, Case{8, 60}, Case{8, 300}}) {
    Restart();
    Spawn();
    EquipFlight(c.flight);
    pc->data.oli = 1000;
    Place({20.5f, -c.depth});
    Frame();
    const HomeFuel::Estimate e = HomeFuel::For(*pc);
    ASSERT_TRUE(e.underground);
    const double before = pc->data.oli;
    KeyFrame(dr::KeyCode::W, true);
    FramesUntil([&] { return Pos().y >= HomeFuel::kSurfaceY; }, 5000);
    ASSERT_GE(Pos().y, HomeFuel::kSurfaceY) << "never arrived from " << c.depth;
    const double burned = before - pc->data.oli;
    EXPECT_LE(burned, e.fuelNeeded) << "flight " << c.flight << " from " << c.depth;
    if (c.flight == 8 && c.depth < 60) continue;
    EXPECT_GE(burned, 0.75 * e.fuelNeeded) << "flight " << c.flight << " from " << c.depth;
  }
}

TEST(HomeWarningTest, RaisedOncePerDownwardCrossing) {
  struct Frame {
    bool underground;
    double fuel;
    double needed;
    bool raised;
  };
  // clang-format off
  const std::vector<Frame> frames = {
      {true, 50, 20, false},   // plenty
      {true, 20, 20, true},    // at the line: the point of no return
      {true, 19, 20, false},   // still below: no nagging
      {true, 18, 17.5, false}, // a fraction above? no: 18 > 17.5 rearms ...
      {true, 17, 17.5, true},  // ... so the next fall below warns again
      {true, 16, 17.5, false},
      {false, 16, 0, false},   // the surface: above any line, rearms
      {true, 5, 9, true},      // down again with too little
      {true, 5, 9, false},
  };
  // clang-format on
  HomeWarning w;
  int i = 0;
  for (const Frame& f : frames) {
    EXPECT_EQ(w.Step(f.underground, f.fuel, f.needed), f.raised) << "frame " << i;
    ++i;
  }
}

TEST(HomeWarningTest, AnEmptyTankAtTheSurfaceNeverWarns) {
  HomeWarning w;
  EXPECT_FALSE(w.Step(false, 0, 0));
  EXPECT_FALSE(w.Step(false, 0, 0));
  EXPECT_TRUE(w.Armed());
}

}  // namespace
