// The digging driver through the real binary: where a held key stops on a
// structure's roof for good, the driver gets the rig past the structure; and
// where monsters fill the only gap of a structure's floor, it fights its way
// through them.
#include "GameRun.h"

namespace {

using e2e::json;

class AutoDigE2ETest : public e2e::GameRun {};

TEST_F(AutoDigE2ETest, TheDriverGetsPastARoofThatAHeldKeyCannot) {
  // Life and fuel to spare: the camp's crawlers come for the rig.
  WriteSave("Player_data",
            R"({"version": 2, "life": 20000, "oli": 2000, "oliMax": 2000, "itemMax": 400})");
  auto run = Run(Script("autodig_roof.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  // The camp's top row is y = -3: its roof is under the rig's column.
  const json held = Dump("held.json");
  ASSERT_EQ(held["scene"], "GameScene");
  EXPECT_GT(held["vehicle"]["y"].get<double>(), -2.6) << "held keys drilled through the roof";
  // Its floor is y = -8; the driver has got below it, drilling as a player does.
  const json driven = Dump("driven.json");
  EXPECT_LT(driven["vehicle"]["y"].get<double>(), -8.5);
  EXPECT_FALSE(driven["vehicle"]["inRock"].get<bool>());
}

TEST_F(AutoDigE2ETest, TheDriverFightsThroughMonstersInAFloorGap) {
  WriteSave("Player_data",
            R"({"version": 2, "life": 20000, "oli": 2000, "oliMax": 2000, "itemMax": 400})");
  // 30 frames a second: at 20 the rig's hops happen to carry it past the
  // pile now and then even when it does not fight.
  auto run = Run(Script("autodig_gap.txt"), {"--size", "320x180", "--frame-time", "0.0333"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json walled = Dump("walled.json");
  ASSERT_EQ(walled["scene"], "GameScene");
  EXPECT_GT(walled["vehicle"]["y"].get<double>(), -9.0) << "the rig starts in the hall";
  int inGap = 0;
  for (const json& m : walled["monsters"])
    inGap += m["x"].get<double>() > 19 && m["x"].get<double>() < 23 && m["y"].get<double>() < -8.8;
  EXPECT_GE(inGap, 3) << "the monsters stand in the floor's gap";
  // The hall's floor is the row y = -10 … -9: the driver has got below it.
  const json driven = Dump("driven.json");
  EXPECT_LT(driven["vehicle"]["y"].get<double>(), -10.5);
}

}  // namespace
