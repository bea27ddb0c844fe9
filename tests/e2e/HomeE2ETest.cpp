// The way home through the real binary: a rig dug to about depth 30 flies
// up its open shaft and burns close to the estimate shown at the start; the
// same rig with a low tank is warned as soon as it is free to turn back.
#include <cmath>
#include <string>

#include "GameRun.h"

namespace {

using e2e::json;

class HomeE2ETest : public e2e::GameRun {
 protected:
  /// An upgraded rig (a hold that never fills, a large tank) dug down and
  /// saved at the bottom of its shaft; returns the depth it reached.
  double DigDown() {
    WriteSave("Player_data", R"({"version": 2, "itemMax": 200, "oli": 400})");
    auto dig = Run(Script("home_dig.txt"), Quick());
    EXPECT_EQ(dig.status, 0) << dig.err;
    return Dump("deep.json")["vehicle"]["y"].get<double>();
  }
};

TEST_F(HomeE2ETest, AClimbUpTheShaftBurnsWhatTheGaugeShowed) {
  const double y = DigDown();
  ASSERT_LT(y, -27);
  ASSERT_GT(y, -34);

  std::string more;
  for (int i = 0; i < 40; ++i)
    more += "wait 0.25\ndump ${OUT}/climb_" + std::to_string(i) + ".json\n";
  for (size_t at; (at = more.find("${OUT}")) != std::string::npos;) more.replace(at, 6, Out());
  auto climb = Run(Script("home_climb.txt", more), Quick());
  ASSERT_EQ(climb.status, 0) << climb.err;

  json start = Dump("start.json");
  ASSERT_TRUE(start["home"].is_object());
  const double shown = start["home"]["fuelNeeded"];
  EXPECT_TRUE(start["home"]["canReturn"].get<bool>());
  const double fuel0 = start["player"]["oli"];
  // The fuel in the tank when the rig's body first stood at the surface.
  double burned = NAN;
  for (int i = 0; i < 40 && std::isnan(burned); ++i) {
    json d = Dump("climb_" + std::to_string(i) + ".json");
    if (d["vehicle"]["y"].get<double>() >= 0.5) burned = fuel0 - d["player"]["oli"].get<double>();
  }
  ASSERT_FALSE(std::isnan(burned)) << "the rig never reached the surface";
  EXPECT_LE(burned, shown * 1.25) << "burned " << burned << " of " << shown;
  EXPECT_GE(burned, shown * 0.75) << "burned " << burned << " of " << shown;
  RecordProperty("burned", std::to_string(burned));
  RecordProperty("shown", std::to_string(shown));
}

TEST_F(HomeE2ETest, ADeepStartWithALowTankIsWarnedOnce) {
  DigDown();
  json record = ReadSave("Player_data");
  record["oli"] = 2;
  WriteSave("Player_data", record.dump());
  auto low = Run(Script("home_low.txt"), Quick());
  ASSERT_EQ(low.status, 0) << low.err;
  json released = Dump("released.json"), later = Dump("later.json");
  EXPECT_EQ(released["vehicle"]["bodyType"], "Dynamic");
  EXPECT_EQ(Strings(released["tips"]), std::vector<std::string>{"燃料不足以返回地面！"});
  EXPECT_FALSE(released["home"]["canReturn"].get<bool>());
  EXPECT_EQ(Strings(later["tips"]), std::vector<std::string>{"燃料不足以返回地面！"})
      << "still the one warning a second later";
}

}  // namespace
