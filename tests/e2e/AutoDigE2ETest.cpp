// The digging driver through the real binary: where a held key stops on a
// structure's roof for good, the driver gets the rig past the structure.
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

}  // namespace
