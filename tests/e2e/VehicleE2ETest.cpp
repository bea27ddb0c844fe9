// The rig played through the real binary: a run that drives, drills down
// and collects ore, loses focus, and a second run over the same data folder
// that continues where the first one stopped.
#include <cmath>

#include "GameRun.h"

namespace {

using e2e::json;

using VehicleE2ETest = e2e::GameRun;

TEST_F(VehicleE2ETest, ASecondRunContinuesWhereTheDigStopped) {
  auto first = Run(Script("vehicle_dig.txt"), Quick());
  ASSERT_EQ(first.status, 0) << first.err;
  ExpectReplays();  // its recording plays again to the same state

  json surface = Dump("surface.json"), dug = Dump("dug.json");
  ASSERT_TRUE(dug["vehicle"].is_object());
  EXPECT_EQ(surface["vehicle"]["bodyType"], "Dynamic") << "the fade has freed the rig";
  const double x = dug["vehicle"]["x"], y = dug["vehicle"]["y"];
  ASSERT_LT(y, -5) << "the rig drilled down several rows";
  EXPECT_NEAR(x, 20.5, 0.05) << "drilling keeps the rig on its column's centre";
  const json cargo = dug["player"]["ores"];
  const int pieces = Pieces(cargo);
  ASSERT_GT(pieces, 0) << "ore was collected on the way down";
  EXPECT_EQ(dug["hud"]["countText"], std::to_string(pieces) + "/15");
  EXPECT_EQ(dug["hud"]["spaceText"], std::to_string(static_cast<int>(std::ceil(y))));

  // Losing focus wrote the record and the bands: the shaft is open from the
  // surface down to the rig's cell, the columns beside it are untouched.
  json saved = ReadSave("Player_data");
  EXPECT_EQ(saved["ores"], cargo);
  EXPECT_EQ(saved["version"], 2);
  const int bottom = static_cast<int>(std::floor(y));
  auto expectShaftOpen = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int cy = -1; cy >= bottom; --cy) {
      EXPECT_EQ(CellLife(20, cy), 0) << "shaft cell (20, " << cy << ")";
      for (int side : {19, 21}) {
        double life = CellLife(side, cy);
        EXPECT_TRUE(life > 0 || life == -1) << "(" << side << ", " << cy << ") is " << life;
      }
    }
  };
  expectShaftOpen("after the first run");

  auto second = Run(Script("vehicle_continue.txt"), Quick());
  ASSERT_EQ(second.status, 0) << second.err;
  json title = Dump("title.json");
  EXPECT_THAT(Strings(title["buttons"]), ::testing::Contains("Continue"));

  // The record applied while the fade still holds the rig.
  json applied = Dump("applied.json");
  ASSERT_EQ(applied["scene"], "GameScene");
  EXPECT_EQ(applied["vehicle"]["bodyType"], "Kinematic");
  EXPECT_NEAR(applied["vehicle"]["x"].get<double>(), x, 0.5);
  EXPECT_NEAR(applied["vehicle"]["y"].get<double>(), y, 0.5);
  EXPECT_EQ(applied["player"]["ores"], cargo);
  EXPECT_EQ(applied["hud"]["countText"], dug["hud"]["countText"]);
  EXPECT_EQ(applied["hud"]["oliText"], dug["hud"]["oliText"]);
  EXPECT_TRUE(applied["buttons"].is_array());
  EXPECT_THAT(Strings(applied["buttons"]), ::testing::Not(::testing::Contains("CloseChat")))
      << "a saved game shows no help chat";

  // Free to move, the rig stays at the bottom of its open shaft: had the
  // bands come back full it would have been pushed out of the ground, had
  // they come back empty it would have fallen.
  json settled = Dump("settled.json");
  EXPECT_EQ(settled["vehicle"]["bodyType"], "Dynamic");
  EXPECT_EQ(settled["vehicle"]["isGroud"], true);
  EXPECT_NEAR(settled["vehicle"]["x"].get<double>(), x, 0.5);
  EXPECT_NEAR(settled["vehicle"]["y"].get<double>(), y, 0.5);
  expectShaftOpen("after the second run wrote the bands again");
}

TEST_F(VehicleE2ETest, ARigLetGoCoastsToAStopAndThenBurnsNoFuel) {
  // At 60 frames a second, as a player plays: the creep showed there.
  auto run = Run(Script("vehicle_coast.txt"), {"--size", "320x180"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json stopped = Dump("stopped.json"), later = Dump("later.json");
  EXPECT_LT(stopped["vehicle"]["x"].get<double>(), 19) << "it drove and coasted";
  EXPECT_EQ(later["vehicle"]["x"], stopped["vehicle"]["x"]) << "no creeping on, unseen";
  EXPECT_EQ(later["player"]["oli"], stopped["player"]["oli"]) << "a standing rig burns nothing";
}

}  // namespace
