// Input, driving and lift forces, fuel, bounds and landings.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Joystick.h"
#include "vehicle/VehicleFixture.h"

namespace {

// Checks how the rig turns input into direction and force, and how it burns fuel, keeps to the
// bounds and lands. Many cases set the controller's fields by hand and call one method, which
// leaves physics out; the force tests run a single 0.02 s step from a known velocity and expect a
// change of force * 0.02 / mass. Tables whose cases leave lasting changes call Restart, which
// drops the whole scene, so the rig must be spawned again for the next case. Spawn(false) keeps
// the opening fade held.
class MotionTest : public VehicleFixture {
 protected:
  /// A released vehicle floating in empty space: no gravity, no drag.
  void Float() {
    // Spawn must come first because it creates pc, and it also ends the fade so that forces can
    // move the body. Place comes last and zeroes any speed gained on the way; (20, 5) lies well
    // inside the bounds.
    Spawn();
    pc->rBody->SetGravityScale(0);
    pc->rBody->SetLinearDrag(0);
    Place({20, 5});
  }
  // Hands the controller a joystick whose deflection the test sets itself, in place of one on the
  // screen.
  dr::ui::Joystick* Stick() {
    auto* js = dr::GameObject::Create("Stick")->AddComponent<dr::ui::Joystick>();
    pc->joystick = js;
    return js;
  }
};

struct InputCase {
  const char* name;
  bool a, d, s;
  float stickX, stickY;
  float facing;         // local x scale after the step (1 when untouched)
  dr::Vector2 workDir;  // (1, 0) when untouched
  float headRotation;
};

TEST_F(MotionTest, InputPriorityAndDrillDirection) {
  const InputCase cases[] = {
      {"A beats D", true, true, false, 0, 0, -1, {-1, 0}, 0},
      {"D beats the stick", false, true, false, -1, 0, 1, {1, 0}, 0},
      {"stick right", false, false, false, 0.5f, 0, 1, {1, 0}, 0},
      {"stick left", false, false, false, -0.5f, 0, -1, {-1, 0}, 0},
      {"horizontal dead zone is exclusive", false, false, false, -0.1f, 0, 1, {1, 0}, 0},
      {"S digs down", false, false, true, 0, 0, 1, {0, -1}, -90},
      {"stick up digs up", false, false, false, 0, 0.6f, 1, {0, 1}, 90},
      {"vertical dead zone is exclusive", false, false, false, 0, 0.5f, 1, {1, 0}, 0},
      {"S beats the stick up", false, false, true, 0, 0.9f, 1, {0, -1}, -90},
      {"vertical wins the drill, horizontal still turns",
       true,
       false,
       true,
       0,
       0,
       -1,
       {0, -1},
       -90},
  };
  Spawn();
  auto* js = Stick();
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Movement leaves these values alone when there is no input, so they must be put back for each
    // case. Otherwise the dead zone case would still show the -1 left by the stick case before it.
    vehicle->transform()->localScale = {1, 1, 1};
    pc->workDir = {1, 0};
    pc->Head->transform()->localRotation = 0;
    dr::Input::Reset();
    dr::Input::SetKey(dr::KeyCode::A, c.a);
    dr::Input::SetKey(dr::KeyCode::D, c.d);
    dr::Input::SetKey(dr::KeyCode::S, c.s);
    js->SimulateDeflect(c.stickX, c.stickY);
    pc->Movement();
    EXPECT_EQ(vehicle->transform()->localScale.x, c.facing);
    EXPECT_EQ(pc->workDir, c.workDir);
    EXPECT_EQ(pc->Head->transform()->localRotation, c.headRotation);
    // Turning left mirrors the particle object as well, on both x and y.
    if (c.facing != 1) {
      EXPECT_EQ(pc->particle->transform()->localScale, (dr::Vector3{-1, -1, 1}));
    }
  }
}

TEST_F(MotionTest, NoDirectionKeepsTheLastDrillDirection) {
  Spawn();
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->Movement();
  dr::Input::SetKey(dr::KeyCode::S, false);
  // With no direction held the second call must not fall back to the sideways (1, 0).
  pc->Movement();
  EXPECT_EQ(pc->workDir, (dr::Vector2{0, -1}));
}

TEST_F(MotionTest, VerticalForceEqualsVerticalSpeedWithoutInput) {
  Float();
  pc->rBody->SetVelocity({0, -2});
  Frame();
  // F = vy for one step: dv = vy * dt / m.
  EXPECT_NEAR(Vel().y, -2.f - 2.f * 0.02f / tuning.mass, 1e-5f);
  EXPECT_NEAR(Vel().x, 0, 1e-6f);
}

TEST_F(MotionTest, DrivingForceUsesSpeedAndRunSpeed) {
  Float();
  dr::Input::SetKey(dr::KeyCode::D, true);
  Frame();
  // 4 x (speed 5 + the starting tyres' 1) = 24.
  EXPECT_NEAR(Vel().x, 24.f * 0.02f / tuning.mass, 1e-5f);
}

// The jump part counts as at least 1, and 50 is added to it. So 0.5 and 0 both give 1 + 50 = 51,
// while 100 gives 120 + 50 = 170.
TEST_F(MotionTest, LiftHasALowerLimitAndFifty) {
  struct Case {
    float jumpForce;
    float lift;
  } cases[] = {{0.5f, 51}, {0, 51}, {100, 1.2f * 100 + 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jumpForce);
    Float();
    pc->tuning.jumpForce = c.jumpForce;
    pc->InFly();
    Frame();
    EXPECT_NEAR(Vel().y, c.lift * 0.02f / tuning.mass, 1e-4f);
    EXPECT_TRUE(pc->Fly->activeSelf());
    Restart();
  }
}

TEST_F(MotionTest, LiftClearsDrillingAndMovementCanBeHeld) {
  Float();
  pc->IsWork = true;
  pc->InFly();
  Frame();
  EXPECT_FALSE(pc->IsWork);
  // While held after monster contact nothing moves, lift included.
  pc->CanMove = false;
  // Clears the speed left by the lift frame. Flight is still on, so a lift force that got through
  // would show up as upward speed.
  pc->rBody->SetVelocity({0, 0});
  Frame();
  EXPECT_EQ(Vel(), (dr::Vector2{0, 0}));
}

TEST_F(MotionTest, WKeyEdgesStartAndStopFlight) {
  Spawn();
  KeyFrame(dr::KeyCode::W, true);
  EXPECT_TRUE(pc->IsFly);
  // The key stays down without a new edge in these frames, and flight must last until the key goes
  // up.
  Frames(3);
  EXPECT_TRUE(pc->IsFly);
  EXPECT_TRUE(pc->Fly->activeSelf());
  KeyFrame(dr::KeyCode::W, false);
  EXPECT_FALSE(pc->IsFly);
  EXPECT_FALSE(pc->Fly->activeSelf());
}

struct FuelCase {
  const char* name;
  float vx;
  bool work, fly;
  double recordDecOli;  // the record's own burn part
  double oli;
  double oliAfter;
  double lifeChange;
};

// A tick takes 0.5 * (0.5 + burn). With the starters that is 0.5 * 0.85 = 0.425, so 50 becomes
// 49.575; at the floor it is 0.5 * 0.6 = 0.3. With only 0.2 in the tank the tick empties it and
// costs 1 life instead of going below zero.
TEST_F(MotionTest, FuelTickAndDebt) {
  // The starters burn 0.35; decOli -10 pushes the derived burn to its floor 0.1.
  const FuelCase cases[] = {
      {"standing idle burns nothing", 0, false, false, 0, 50, 50, 0},
      {"slower than the tolerance is standing", 5e-7f, false, false, 0, 50, 50, 0},
      {"drilling while standing burns", 0, true, false, 0, 50, 50 - 0.5 * 0.85, 0},
      {"flying burns", 0, false, true, 0, 50, 50 - 0.5 * 0.85, 0},
      {"driving burns", 1, false, false, 0, 50, 50 - 0.5 * 0.85, 0},
      {"burn 0.5 + 0.1 per tick is 0.3", 1, false, false, -10, 50, 49.7, 0},
      {"0.2 left: empty tank and 1 life", 1, false, false, -10, 0.2, 0, -1},
  };
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Spawn(false);  // kinematic: the velocity stays as set
    pc->data.decOli = c.recordDecOli;
    pc->data.oli = c.oli;
    const double life = pc->data.life;
    pc->rBody->SetVelocity({c.vx, 0});
    pc->IsWork = c.work;
    pc->IsFly = c.fly;
    // Dates the last tick half a second back, so the call below is due at once.
    pc->lastDecOliTime = dr::Time::fixedTime() - 0.5f;
    pc->UpdateOli();
    EXPECT_NEAR(pc->data.oli, c.oliAfter, 1e-6);
    EXPECT_NEAR(pc->data.life - life, c.lifeChange, 1e-5);
    // The next tick waits half a second.
    const double after = pc->data.oli;
    // No frame has run since the first call, so the fixed time is the same and nothing more may
    // burn.
    pc->UpdateOli();
    EXPECT_EQ(pc->data.oli, after);
    Restart();
  }
}

TEST_F(MotionTest, DrillingBurnsEveryHalfSecond) {
  Spawn(false);
  pc->IsWork = true;
  const double oli = pc->data.oli;
  // A little over two seconds holds four ticks but not a fifth: 4 * 0.425 = 1.7 fuel.
  Seconds(2.01f);
  EXPECT_NEAR(oli - pc->data.oli, 4 * 0.5 * 0.85, 1e-5);
}

// The limits are 0.5 and 39.5 across and 19.5 at the top. A rig beyond one is put 0.01 inside it,
// so 0.4 becomes 0.51, while a rig exactly on the limit stays where it is.
TEST_F(MotionTest, BoundsClamp) {
  struct Case {
    dr::Vector2 at, after;
  } cases[] = {
      {{0.4f, 5}, {0.51f, 5}},       {{39.6f, 5}, {39.49f, 5}}, {{5, 20}, {5, 19.49f}},
      {{0.5f, 5}, {0.5f, 5}},        {{39.5f, 5}, {39.5f, 5}},  {{5, 19.5f}, {5, 19.5f}},
      {{0.3f, 21}, {0.51f, 19.49f}},  // a top corner is put back on both axes
  };
  Spawn(false);
  for (const auto& c : cases) {
    Place(c.at);
    pc->CarGroundLock();
    EXPECT_EQ(Pos(), c.after) << c.at.x << ", " << c.at.y;
  }
}

// Rounding is towards plus infinity, not away from zero: -3.2 gives -3 and -0.5 gives 0, while
// whole numbers stay.
TEST_F(MotionTest, GetIntRoundsUp) {
  struct Case {
    float v;
    int up;
  } cases[] = {{-3.2f, -3}, {0.1f, 1}, {-3, -3}, {2, 2}, {-0.5f, 0}};
  Spawn(false);
  for (const auto& c : cases) {
    vehicle->transform()->SetPosition({c.v, c.v, 0});
    EXPECT_EQ(pc->GetIntY(), c.up) << c.v;
    EXPECT_EQ(pc->GetIntX(), c.up) << c.v;
  }
}

// Landing at up to 15 costs nothing, and each unit of speed above that costs 10 life: 15.5 costs 5
// and 20 costs 50. The boom sound and the game-over sprite come with the damage.
TEST_F(MotionTest, HardLanding) {
  struct Case {
    float vy;
    double lifeChange;
    bool boom;
  } cases[] = {{-15, 0, false}, {-15.5f, -5, true}, {-20, -50, true}, {-3, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vy);
    Spawn();
    const double life = pc->data.life;
    pc->lastVelocity = {0, c.vy};
    pc->Diaoluo();
    EXPECT_NEAR(pc->data.life - life, c.lifeChange, 1e-5);
    EXPECT_EQ(pc->gameOverSpriteRenderer->enabled(), c.boom);
    EXPECT_EQ(Count("boom"), c.boom ? 1 : 0);
    Restart();
  }
}

TEST_F(MotionTest, LandingIsTestedOnlyWhenGroundIsFound) {
  Floor();
  Spawn();
  FramesUntil([&] { return pc->isGroud; }, 200);
  ASSERT_TRUE(pc->isGroud);
  const double life = pc->data.life;
  // Standing on the ground: a remembered fast fall is no landing.
  pc->lastVelocity = {0, -30};
  pc->IsGroud();
  EXPECT_EQ(pc->data.life, life);
  // Lifted clear of the probes, then put back: that is a landing.
  Place({20, 3});
  // Probes directly, with no frame in between, so the rig is still at y = 3 and the ground flag
  // drops. The later probe then sees a change from air to ground.
  pc->IsGroud();
  EXPECT_FALSE(pc->isGroud);
  Place({20, 0.45f});
  // One unit over the harmless 15, hence the 10 life lost below.
  pc->lastVelocity = {0, -16};
  pc->IsGroud();
  EXPECT_TRUE(pc->isGroud);
  EXPECT_NEAR(pc->data.life, life - 10, 1e-5);
}

// The target is floor(x) + 0.5: 19.8 goes to 19.5 and 0.9 to 0.5. A rig exactly on the border at
// 20 belongs to the column on its right and goes to 20.5.
TEST_F(MotionTest, PositionMustFindsTheNearestColumnCentre) {
  struct Case {
    float x, target;
  } cases[] = {{20, 20.5f}, {20.2f, 20.5f}, {19.8f, 19.5f}, {20.5f, 20.5f}, {0.9f, 0.5f}};
  Floor();
  Spawn();
  for (const auto& c : cases) {
    Place({c.x, 0.45f});
    pc->IsWork = false;
    pc->PositionMust();
    Frame();
    EXPECT_NEAR(Pos().x, c.x, 1e-4f) << "only while drilling";
    Place({c.x, 0.45f});
    // The same call from the same place, now with drilling on, so only this flag can account for
    // the move.
    pc->IsWork = true;
    pc->PositionMust();
    Frame();
    EXPECT_NEAR(Pos().x, c.target, 1e-4f) << c.x;
  }
}

}  // namespace
