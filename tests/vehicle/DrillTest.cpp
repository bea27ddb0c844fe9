// The drill in a small streamed world: when it may start, how often it hits,
// breaking, the depth record, pickups and the recoil.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "vehicle/DrillHold.h"
#include "vehicle/GamepadControls.h"
#include "vehicle/KeyboardDrill.h"
#include "vehicle/VehicleFixture.h"

namespace {

class DrillTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    BuildWorld();
  }
  /// The vehicle standing on solid plain ground in column 20's centre.
  void Stand() {
    Spawn(false);
    Settle();
    Solid(15, 25, -6, -1);
    Place({20.5f, 0.46f});
    Release();
    Frames(10);
    ASSERT_TRUE(pc->isGroud);
  }
  /// The vehicle in a tunnel in row -2, facing a wall (cell 21, -2).
  void InTunnel() {
    Stand();
    Hollow(17, 20, -2, -2);
    Place({20.5f, -1.54f});
    Frames(10);
    ASSERT_TRUE(pc->isGroud);
  }
};

TEST_F(DrillTest, StartsOnlyOnTheGroundAndKeepsDrillingWhileFalling) {
  Stand();
  Place({20.5f, 4});
  Frame();
  pc->WorkOre();
  EXPECT_FALSE(pc->IsWork) << "in the air";
  FramesUntil([&] { return pc->isGroud; });
  pc->WorkOre();
  EXPECT_TRUE(pc->IsWork);
  // Driving off an edge keeps the drill running.
  Hollow(21, 25, -3, -1);
  Place({21.5f, 0.46f});
  Frames(5);
  EXPECT_FALSE(pc->isGroud);
  EXPECT_TRUE(pc->IsWork);
  pc->data.life = 0;
  pc->StopWorkOre();
  FramesUntil([&] { return pc->isGroud; });
  pc->WorkOre();
  EXPECT_FALSE(pc->IsWork) << "a dead vehicle cannot drill";
}

// The player's drill controls, held as a player holds them: the Space key,
// a pad's drill button and the on-screen button (pressed, as a thumb would).
TEST_F(DrillTest, AControlHeldThroughAFallOrAFlightDrillsOnLandingAndStopsOnRelease) {
  struct Control {
    const char* what;
    std::function<void(bool)> hold;
  };
  dr::ui::Button* button = nullptr;
  const Control controls[] = {
      {"Space", [](bool down) { dr::Input::SetKey(dr::KeyCode::Space, down); }},
      {"pad West", [](bool down) { dr::Input::SetPadButton(dr::PadButton::West, down); }},
      {"on-screen button",
       [&button](bool down) {
         if (down)
           button->SimulatePress();
         else
           button->SimulateRelease();
       }},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.what);
    Restart();
    Stand();
    {
      dr::Engine::ConstructionScope scope;
      auto* keys = dr::GameObject::Create("Controls");
      keys->AddComponent<KeyboardDrill>();
      keys->AddComponent<GamepadControls>();
      auto* face = dr::GameObject::Create("Drill");
      button = face->AddComponent<dr::ui::Button>();
      dr::Ref<PlayerController> rig(pc);
      button->onPress.AddListener([rig] { rig.Get()->WorkOre(); });
      button->onRelease.AddListener([rig] { rig.Get()->StopWorkOre(); });
      face->AddComponent<DrillHold>()->button = button;
    }
    Frame();
    Place({20.5f, 4});
    Frame();
    ASSERT_FALSE(pc->isGroud);
    dr::Input::NewFrame();
    c.hold(true);
    dr::Engine::Get().Frame(0.02);
    EXPECT_FALSE(pc->IsWork) << "the press came in the air";
    ASSERT_LT(FramesUntil([&] { return pc->isGroud; }), 1000);
    Frames(2);
    EXPECT_TRUE(pc->IsWork) << "still held on landing";

    // A flight with the drill still held: no drilling in the air, drilling
    // again once the rig is down.
    KeyFrame(dr::KeyCode::W, true);
    Seconds(0.5f);
    EXPECT_FALSE(pc->isGroud);
    EXPECT_FALSE(pc->IsWork) << "flying";
    KeyFrame(dr::KeyCode::W, false);
    ASSERT_LT(FramesUntil([&] { return pc->isGroud; }), 1000);
    Frames(2);
    EXPECT_TRUE(pc->IsWork) << "landed after the flight";

    dr::Input::NewFrame();
    c.hold(false);
    dr::Engine::Get().Frame(0.02);
    Frames(2);
    EXPECT_FALSE(pc->IsWork) << "let go";
  }
}

TEST_F(DrillTest, ThirdHitBreaksATileOfLife25AtAttack10) {
  Stand();
  ASSERT_EQ(pc->data.GetAtk(), 10);
  Cell(20, -1).life = 25;
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  Frame();
  EXPECT_DOUBLE_EQ(Cell(20, -1).life, 15);
  Frame();
  EXPECT_DOUBLE_EQ(Cell(20, -1).life, 5);
  Frame();
  EXPECT_DOUBLE_EQ(Cell(20, -1).life, 0);
  EXPECT_FALSE(map->tilemap->HasTile({40, -2}));
  EXPECT_EQ(Count("drill"), 3);
  EXPECT_EQ(pc->data.maxDeep, 0) << "broken from row 1";
}

TEST_F(DrillTest, HitRateFollowsHeadAtkSpeed) {
  Stand();
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  // A fixed step (0.02 s) longer than headAtkSpeed: one hit per step.
  Frames(4);
  EXPECT_DOUBLE_EQ(Cell(20, -1).life, 60);
  // A slower drill waits: 0.05 s between hits is every third step.
  pc->tuning.headAtkSpeed = 0.05f;
  const double before = Cell(20, -1).life;
  Frames(9);
  EXPECT_DOUBLE_EQ(before - Cell(20, -1).life, 30);
}

TEST_F(DrillTest, BrokenOreLeavesOnePickupAtTheCellCentre) {
  InTunnel();
  Solid(21, 21, -2, -2, 3, 10);  // iron, one hit
  pc->WorkOre();
  dr::Input::SetKey(dr::KeyCode::D, true);
  Frame();
  EXPECT_EQ(Cell(21, -2).life, 0);
  auto pickups = Pickups();
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]->GetComponent<OreController>()->item->id, 3);
  const dr::Vector3 at = pickups[0]->transform()->position();
  EXPECT_NEAR(at.x, 21.5f, 1e-4f);
  EXPECT_NEAR(at.y, -1.5f, 0.01f) << "one step of falling at most";
}

TEST_F(DrillTest, PlainAndSpecialTilesLeaveNoPickup) {
  for (int oreId : {0, -1}) {
    SCOPED_TRACE(oreId);
    Stand();
    Solid(20, 20, -1, -1, oreId, 10);
    dr::Input::SetKey(dr::KeyCode::S, true);
    pc->WorkOre();
    Frame();
    EXPECT_EQ(Cell(20, -1).life, 0);
    EXPECT_TRUE(Pickups().empty());
    Restart();
  }
}

TEST_F(DrillTest, DepthRecordMovesDownWhenATileBreaks) {
  Stand();
  pc->data.maxDeep = -1;
  Hollow(20, 20, -3, -1);
  Solid(20, 20, -4, -4, 0, 10);
  Place({20.5f, -2.54f});
  Frames(10);
  ASSERT_TRUE(pc->isGroud);
  ASSERT_EQ(pc->GetIntY(), -2);
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  Frame();
  EXPECT_EQ(pc->data.maxDeep, -2);
  // Breaking higher up never raises the record.
  pc->data.maxDeep = -7;
  Solid(20, 20, -4, -4, 0, 10);
  Place({20.5f, -2.54f});
  Frame();
  EXPECT_EQ(pc->data.maxDeep, -7);
}

TEST_F(DrillTest, RecoilPushesAwayFromTheTile) {
  struct Case {
    dr::KeyCode key;
    dr::Vector2 impulse;
  } cases[] = {{dr::KeyCode::S, {0, 4}}, {dr::KeyCode::D, {-2, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(dr::Input::KeyName(c.key));
    InTunnel();
    pc->IsWork = true;
    dr::Input::SetKey(c.key, true);
    pc->Movement();
    pc->rBody->SetVelocity({0, 0});
    pc->CreateRay();
    EXPECT_NEAR(Vel().x, c.impulse.x / tuning.mass, 1e-5f);
    EXPECT_NEAR(Vel().y, c.impulse.y / tuning.mass, 1e-5f);
    dr::Input::Reset();
    Restart();
    BuildWorld();
  }
}

TEST_F(DrillTest, DustAndSoundFollowTheDrill) {
  Stand();
  int stops = 0;
  VehicleServices::slots().stopAtkOre = [&] { ++stops; };
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  Frame();
  EXPECT_TRUE(pc->particle->isPlaying());
  EXPECT_EQ(pc->Dig->color.a, 1) << "the flash";
  Seconds(0.1f);
  // Lifted off the tile: the ray touches nothing and nothing changes.
  pc->rBody->SetGravityScale(0);
  Place({20.5f, 3});
  Frame();
  EXPECT_TRUE(pc->particle->isPlaying());
  EXPECT_EQ(stops, 0);
  pc->StopWorkOre();
  Frame();
  EXPECT_FALSE(pc->particle->isPlaying());
  EXPECT_GE(stops, 1);
}

TEST_F(DrillTest, AnEmptiedCellIsNotBrokenTwice) {
  Stand();
  Solid(20, 20, -1, -1, 3, 10);
  dr::Input::SetKey(dr::KeyCode::S, true);
  pc->WorkOre();
  Frame();
  ASSERT_EQ(Pickups().size(), 1u);
  // The same cell touched again (its outline not rebuilt yet) stays broken.
  Cell(20, -1).oreId = 3;
  for (int i = 0; i < 5; ++i) pc->CreateRay();
  EXPECT_EQ(Cell(20, -1).life, 0);
  EXPECT_LE(Pickups().size(), 1u);
}

}  // namespace
