// What the player sees on the way down and back up: a dig from the surface
// to depth 60 and a flight back, with a screenshot and a dump every second,
// on a laptop-sized and a phone-sized landscape screen and a phone held
// upright. Every frame looked at
// must show only drawn rows, with the rig in the middle third of the screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using e2e::json;

struct Screen {
  int w, h;
};

constexpr int kDigSeconds = 38, kFlySeconds = 12;

class ViewE2ETest : public e2e::GameRun, public ::testing::WithParamInterface<Screen> {
 protected:
  /// Continue an upgraded rig (a hold and tank that last the dig), drill
  /// straight down, then fly back up the shaft.
  std::string DigAndFlyBack() const {
    std::string s = "click Continue\nframes 103\nwait 4\nkey down S\nkey down Space\n";
    auto every = [&s](const char* what, int seconds) {
      for (int i = 0; i < seconds; ++i) {
        const std::string name = "${OUT}/" + std::string(what) + "_" + std::to_string(i);
        s += "wait 1\nscreenshot " + name + ".png\ndump " + name + ".json\n";
      }
    };
    every("down", kDigSeconds);
    s += "key up Space\nkey up S\nkey down W\n";
    every("up", kFlySeconds);
    s += "key up W\nquit\n";
    for (size_t at; (at = s.find("${OUT}")) != std::string::npos;) s.replace(at, 6, Out());
    return dir.Write("view.txt", s);
  }

  /// Rows of the screenshot at world height `y` whose colours are those of
  /// drawn ground: bright earth, ore and the rig, not the dark wall that
  /// shows where a row has not been painted. Sampled between the HUD's top
  /// and bottom groups (600 … 740 canvas units across, the screen's middle),
  /// leaving out what the dump's rects say the HUD covers.
  double GroundShare(const dr::Image& shot, const json& d, float y) const {
    const json& camera = d["camera"];
    const double cy = camera["y"], hh = camera["halfHeight"];
    const int py = static_cast<int>((0.5 - (y - cy) / (2 * hh)) * shot.height);
    // On a tall screen, from a cell left of the middle to two right of it:
    // the shaft takes a third of the samples, as it does on the others.
    const double unit = shot.height / 720.0,
                 cell = shot.width / (2 * camera["halfWidth"].get<double>());
    const bool tall = shot.height > shot.width;
    const int from = static_cast<int>(tall ? shot.width / 2 - cell : 600 * unit);
    const int to = static_cast<int>(tall ? shot.width / 2 + 2 * cell : 740 * unit);
    auto covered = [&d](int x, int row) {
      for (const auto& [key, r] : d["rects"].items())
        if (x >= r[0].get<double>() && x < r[0].get<double>() + r[2].get<double>() &&
            row >= r[1].get<double>() && row < r[1].get<double>() + r[3].get<double>())
          return true;
      return false;
    };
    int bright = 0, n = 0;
    for (int px = from; px < to; ++px) {
      if (covered(px, py)) continue;
      ++n;
      if (Brightness(shot.At(px, py)) > 150) ++bright;
    }
    // A row the HUD leaves less than a cell of is not judged: the shaft alone
    // could fill what is left of it.
    return n >= (tall ? cell : 1) ? static_cast<double>(bright) / n : 1;
  }

  void CheckFrame(const std::string& name, double& deepest, double& highest) const {
    SCOPED_TRACE(name);
    const json d = Dump(name + ".json");
    ASSERT_TRUE(d["camera"].is_object()) << "no camera in the dump";
    ASSERT_TRUE(d["bands"].is_array()) << "no bands in the dump";
    const json& cam = d["camera"];
    const double cx = cam["x"], cy = cam["y"], hw = cam["halfWidth"], hh = cam["halfHeight"];
    const double vx = d["vehicle"]["x"], vy = d["vehicle"]["y"];
    deepest = std::min(deepest, vy);
    highest = std::max(highest, vy);
    const Screen screen = GetParam();
    EXPECT_GE(2 * hh, 16 - 1e-3) << "rows in view";
    // A window taller than wide shows more rows, to keep 12 columns.
    EXPECT_LE(2 * hh, std::max(20.0, 12.0 * screen.h / screen.w) + 1e-3) << "rows in view";
    EXPECT_GE(2 * hw, 12 - 1e-3) << "columns in view";
    EXPECT_GE(cx - hw, -1e-3) << "the view left the world's columns";
    EXPECT_LE(cx + hw, 40 + 1e-3) << "the view left the world's columns";

    const double sx = (vx - cx) / (2 * hw) + 0.5, sy = 0.5 - (vy - cy) / (2 * hh);
    EXPECT_TRUE(sx > 1.0 / 3 && sx < 2.0 / 3) << "rig at " << sx << " of the width";
    EXPECT_TRUE(sy > 1.0 / 3 && sy < 2.0 / 3) << "rig at " << sy << " of the height";

    dr::Image shot;
    std::string error;
    ASSERT_TRUE(dr::LoadPng(Out() + "/" + name + ".png", shot, &error)) << error;
    ASSERT_EQ(shot.width, GetParam().w);
    // The tunnel wall reaches the view's top and bottom, however tall the
    // view: in the cell rows along either edge (far from the rig and the cell
    // it drills) the backdrop's own colour shows in fewer pixels than ten
    // cells are wide (a crack or a structure may show some; a wall that ends
    // short shows a whole strip of every dug cell).
    const dr::Rgba8 backdrop{14, 10, 10, 255};
    const int edge = static_cast<int>(shot.height / (2 * hh));
    int bare = 0;
    for (int y = 0; y < shot.height; ++y) {
      if (y >= edge && y < shot.height - edge) continue;
      for (int x = 0; x < shot.width; ++x) bare += shot.At(x, y) == backdrop;
    }
    EXPECT_LT(bare, 10 * edge) << "pixels of bare backdrop along the view's edges";
    std::vector<int> bands = d["bands"].get<std::vector<int>>();
    // Every underground row the view touches belongs to a band drawn whole,
    // and every row it shows whole looks like ground in the picture.
    const int top = static_cast<int>(std::ceil(cy + hh)),
              bottom = static_cast<int>(std::floor(cy - hh));
    for (int y = std::min(top, 0) - 1; y >= bottom; --y) {
      const int band = (-y - 1) / 10 + 1;
      EXPECT_TRUE(std::count(bands.begin(), bands.end(), band))
          << "row y = " << y << " is in band " << band << ", which is not drawn";
      if (y >= cy - hh && y + 1 <= cy + hh) {
        EXPECT_GT(GroundShare(shot, d, y + 0.5f), 0.25) << "row y = " << y << " looks blank";
      }
    }
  }
};

TEST_P(ViewE2ETest, DigToDepthSixtyAndBackShowsOnlyDrawnRowsWithTheRigInTheMiddle) {
  WriteSave("Player_data", R"({"version": 2, "itemMax": 200, "oli": 400})");
  const std::string size = std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
  // 10 frames a second: the world streams on its fixed steps whatever the
  // frame rate, the camera eases by the frame's time, and a sixth as many
  // frames are drawn.
  auto run = Run(DigAndFlyBack(), {"--size", size, "--frame-time", "0.1"});
  ASSERT_EQ(run.status, 0) << run.err;
  double deepest = 1e9, highest = -1e9, deepestDown = 1e9;
  for (int i = 0; i < kDigSeconds; ++i) CheckFrame("down_" + std::to_string(i), deepest, highest);
  deepestDown = deepest;
  highest = -1e9;
  for (int i = 0; i < kFlySeconds; ++i) CheckFrame("up_" + std::to_string(i), deepest, highest);
  EXPECT_LE(deepestDown, -60) << "the dig reached depth 60";
  EXPECT_GT(highest, 0) << "the flight came back above the surface";
}

using ControlsE2ETest = e2e::GameRun;

TEST_F(ControlsE2ETest, KeysAndAGamepadReachEveryControl) {
  auto run = Run(Script("view_keys_pad.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Dump("escape_open.json")["paused"], true) << "Escape opens the menu";
  EXPECT_THAT(Strings(Dump("escape_open.json")["buttons"]), ::testing::Contains("CloseMenu"));
  EXPECT_EQ(Dump("escape_closed.json")["paused"], false) << "and closes it";
  EXPECT_EQ(Dump("pad_open.json")["paused"], true) << "Start opens the menu";
  EXPECT_EQ(Dump("pad_closed.json")["paused"], false) << "East closes it";

  const json start = Dump("start.json")["vehicle"], drove = Dump("drove.json")["vehicle"];
  EXPECT_GT(drove["x"].get<double>(), start["x"].get<double>() + 1) << "the d-pad drives";
  const json flying = Dump("flying.json")["vehicle"];
  EXPECT_EQ(flying["IsFly"], true);
  EXPECT_GT(flying["y"].get<double>(), drove["y"].get<double>() + 0.5) << "South flies";
  const json drilled = Dump("drilled.json")["vehicle"];
  EXPECT_LT(drilled["y"].get<double>(), -1.5) << "stick down and West drill down";
  EXPECT_EQ(drilled["workDir"], json::array({0, -1}));
  EXPECT_EQ(Dump("let_go.json")["vehicle"]["IsWork"], false) << "letting go of West stops";
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewE2ETest,
                         ::testing::Values(Screen{1280, 720}, Screen{2400, 1080},
                                           Screen{1080, 2400}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.w) + "x" +
                                  std::to_string(screen.param.h);
                         });

}  // namespace
