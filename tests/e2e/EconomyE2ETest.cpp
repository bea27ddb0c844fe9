// The surface base's services played through the real binary.
#include <algorithm>

#include "GameRun.h"

namespace {

using e2e::json;
using ::testing::Contains;
using ::testing::Not;

const std::vector<std::string> kFunctionButtons = {"OpenWorkshop", "OpenStore", "OpenService",
                                                   "OpenSale"};

class EconomyE2ETest : public e2e::GameRun {
 protected:
  /// The function buttons shown in a dump.
  static std::vector<std::string> Shown(const json& dump) {
    std::vector<std::string> out;
    for (const std::string& b : Strings(dump["buttons"]))
      if (std::count(kFunctionButtons.begin(), kFunctionButtons.end(), b)) out.push_back(b);
    return out;
  }
};

TEST_F(EconomyE2ETest, EachPointShowsItsButtonWhileTheRigStandsThere) {
  auto r = Run(Script("base_points.txt"), Quick());
  ASSERT_EQ(r.status, 0) << r.err;
  json driving = Dump("driving.json");
  // Four points, each near the start (x = 20) and at the rig's resting height.
  ASSERT_EQ(driving["points"].size(), 4u);
  for (const std::string& name : kFunctionButtons) {
    const json& at = driving["points"][name];
    EXPECT_LT(20 - at[0].get<double>(), 16) << name;
    EXPECT_NEAR(at[1].get<double>(), 0.45, 0.05) << name;
  }
  EXPECT_LT(driving["vehicle"]["x"].get<double>(),
            driving["points"]["OpenSale"][0].get<double>() + 0.6)
      << "3 s of driving reach the sale counter";

  EXPECT_EQ(Shown(Dump("service.json")), std::vector<std::string>{"OpenService"});
  EXPECT_TRUE(Shown(Dump("between.json")).empty());
  EXPECT_EQ(Shown(Dump("workshop.json")), std::vector<std::string>{"OpenWorkshop"});
  EXPECT_EQ(Dump("workshop.json")["panels"], json::array());
}

TEST_F(EconomyE2ETest, WarpNeedsTheRigAndNumbers) {
  auto title = Run(dir.Write("warp_title.txt", "frames 2\nwarp 14.5 0.45\n"), Quick());
  EXPECT_EQ(title.status, 2);
  EXPECT_THAT(title.err, ::testing::HasSubstr("script line 2: warp: there is no vehicle"));
  auto bad = Run(dir.Write("warp_bad.txt", "frames 2\nwarp 14,5 0\n"), Quick());
  EXPECT_EQ(bad.status, 2);
  EXPECT_THAT(bad.err, ::testing::HasSubstr("script line 2: warp needs a number, got '14,5'"));
}

}  // namespace
