// How the tuned vehicle feels in the world, and the tuning file's checks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentError.h"
#include "support/SourcePaths.h"
#include "vehicle/VehicleFixture.h"

namespace {

// Flies, drives and digs with a rig built from the shipped tuning and measures the outcome in
// tiles and seconds, then feeds the tuning reader good and bad JSON. FeelTest builds the world
// before it spawns the rig, because Spawn registers the vehicle with the map only if one exists.
// Time passes in frames of one fixed 0.02 s step, so each limit is really a number of steps. The
// rig spawns with the opening fade held, and the first Release ends it.
class FeelTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    BuildWorld();
    Spawn(false);
    // Waits for the worker threads and draws the bands, so that Solid overwrites ground that has
    // already been made.
    Settle();
    // Plain ground around the start, so the world's random ore does not decide.
    Solid(1, 38, -10, -1);
  }
  // Sets the rig down at its resting height over column floor(x) and gives it ten frames, 0.2 s,
  // to find the ground. A Release after the first does nothing, as the fade step has been used up.
  void StandAt(float x) {
    Place({x, 0.46f});
    Release();
    Frames(10);
    ASSERT_TRUE(pc->isGroud);
  }
};

TEST_F(FeelTest, DrivesThreeToFiveTilesASecond) {
  StandAt(4.5f);
  dr::Input::SetKey(dr::KeyCode::D, true);
  // Four seconds of run-up keep the acceleration out of the measured second. At the upper limit of
  // 5 tiles a second the rig ends near 4.5 + 25 = 29.5, still on the solid ground that reaches
  // column 38.
  Seconds(4);
  const float x0 = Pos().x;
  Seconds(1);
  const float speed = Pos().x - x0;
  EXPECT_GE(speed, 3.f);
  EXPECT_LE(speed, 5.f);
}

TEST_F(FeelTest, LiftsOffWithTheStarterFlightUnit) {
  StandAt(20.5f);
  pc->InFly();
  Seconds(1);
  EXPECT_GT(Pos().y, 1.5f);
  EXPECT_FALSE(pc->isGroud);
}

TEST_F(FeelTest, TenTilesLandHardFiveDoNot) {
  StandAt(20.5f);
  const double life = pc->data.life;
  Place({20.5f, 5.46f});
  FramesUntil([&] { return pc->isGroud; }, 50);  // leaves the ground first
  // The ground flag is still true from standing until a frame probes again. Without this frame the
  // next wait would return at once and no fall would be measured.
  Frame();
  FramesUntil([&] { return pc->isGroud; });
  EXPECT_EQ(pc->data.life, life) << "five tiles";
  Place({20.5f, 10.46f});
  Frames(3);
  FramesUntil([&] { return pc->isGroud; });
  EXPECT_LT(pc->data.life, life) << "ten tiles";
}

TEST_F(FeelTest, APlainTileTakesAFractionOfASecond) {
  StandAt(20.5f);
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  // Column 20 has its centre at 20.5, so this is the cell right under the rig. A tile that does
  // not break stops at 100 frames, which is 2 s and fails the half-second limit.
  const int frames = FramesUntil([&] { return Cell(20, -1).life == 0; }, 100);
  EXPECT_LT(frames * 0.02f, 0.5f);
}

TEST_F(FeelTest, DrillAndDownFromTheStartDigsAShaftAndFallsIn) {
  // The start position x = 20 is the border of columns 19 and 20.
  Place({20, 1});
  Release();
  FramesUntil([&] { return pc->isGroud; });
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  Seconds(3.5f);
  // GetIntY rounds up, so -4 or less means the body itself is at y = -4 or deeper.
  EXPECT_LE(pc->GetIntY(), -4) << "several rows down";
  // Drilling pulls the rig from the border at 20 to the centre of the column on its right.
  EXPECT_NEAR(Pos().x, 20.5f, 0.05f) << "inside column 20";
  EXPECT_LT(pc->data.maxDeep, -2);
  EXPECT_EQ(Cell(19, -1).life, 100) << "the shaft is one column wide";
}

TEST_F(FeelTest, FlyingUpFromASideTunnelFindsTheShaftAboveUnlessTheCeilingIsWhole) {
  // A shaft in column 20 down to a tunnel along row -6 (columns 16 to 22).
  struct Case {
    float x;
    bool rises;
  } cases[] = {{20.5f, true}, {20.62f, true}, {20.9f, true},
               {20.2f, true}, {20.08f, true}, {17.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Restart calls the virtual SetUp, so the world, the rig and the solid ground of this class
    // are all made afresh, and shafts from the case before are gone.
    Restart();
    Hollow(20, 20, -5, -1);
    Hollow(16, 22, -6, -6);
    // Row -6 spans y = -6 to -5, so the resting height over the tunnel floor is -6 + 0.46 = -5.54.
    Place({c.x, -5.54f});
    Release();
    Frames(10);
    ASSERT_TRUE(pc->isGroud);
    KeyFrame(dr::KeyCode::W, true);
    Seconds(3);
    KeyFrame(dr::KeyCode::W, false);
    if (c.rises) {
      EXPECT_GT(Pos().y, -1.f) << "up the shaft";
      EXPECT_NEAR(Pos().x, 20.5f, 0.06f);
    } else {
      EXPECT_LT(Pos().y, -5.f) << "a whole ceiling holds the rig";
      EXPECT_NEAR(Pos().x, c.x, 0.01f) << "and it is not pushed about";
    }
  }
}

// A case passes only if Parse throws a ContentError whose text holds the file name and the field.
// The key jumpforce differs from jumpForce only in its case, so an unknown key has to be refused
// and not ignored.
TEST(TuningFile, RejectsWhatBreaksTheVehicle) {
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"mass": 0})", "mass"},
      {R"({"gravityScale": -1})", "gravityScale"},
      {R"({"linearDrag": -0.1})", "linearDrag"},
      {R"({"bodyWidth": 1.0})", "bodyWidth"},
      {R"({"bodyOffsetY": 0.2})", "bodyOffsetY"},
      {R"({"cornerRadius": 0.5})", "cornerRadius"},
      {R"({"jumpforce": 100})", "jumpforce"},
      {R"({"mass": "heavy"})", "mass"},
      {R"([1, 2])", ""},
      {R"({"mass": )", ""},
  };
  for (const auto& c : cases) {
    try {
      VehicleTuning::Parse(c.json, "tuning.json");
      // Reached only when Parse accepts the text. The failure is not fatal, so the rest of the
      // table still runs.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const dr::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("tuning.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}

TEST(TuningFile, ShippedFileLoadsAndMissingKeysKeepDefaults) {
  const VehicleTuning shipped = VehicleTuning::Load(dr::test::ContentFile("vehicle/tuning.json"));
  EXPECT_GT(shipped.jumpForce, 0);
  const VehicleTuning partial = VehicleTuning::Parse(R"({"mass": 9})", "t");
  EXPECT_EQ(partial.mass, 9);
  EXPECT_EQ(partial.speed, VehicleTuning().speed);
  EXPECT_THROW(VehicleTuning::Load("/nonexistent/tuning.json"), dr::ContentError);
}

}  // namespace

namespace {
// Every number the rig plays by comes from its own field of the content, so
// two fields of one type can never be swapped on the way.
TEST(TuningFile, EachDriveNumberComesFromItsOwnField) {
  // With seven different values a mix-up shows at once: if jumpForce ended up in speed, d.speed
  // would be 2.
  VehicleTuning t;
  t.speed = 1;
  t.jumpForce = 2;
  t.upNum = 3;
  t.rightNum = 4;
  t.decOli = 5;
  t.headAtkSpeed = 6;
  t.shake = 7;
  const DriveTuning d = t.Drive();
  EXPECT_EQ(d.speed, 1);
  EXPECT_EQ(d.jumpForce, 2);
  EXPECT_EQ(d.upNum, 3);
  EXPECT_EQ(d.rightNum, 4);
  EXPECT_EQ(d.decOli, 5);
  EXPECT_EQ(d.headAtkSpeed, 6);
  EXPECT_EQ(d.shake, 7);
}
}  // namespace
