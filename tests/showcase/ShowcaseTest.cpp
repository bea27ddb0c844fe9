// The showcase scene run by the real application, headless: what a screenshot
// shows, and how scripted clicks, presses and sticks reach its widgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/AppTestSupport.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "showcase/Showcase.h"

namespace dr {
namespace {

using nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Compares red, green and blue one by one and ignores alpha. The subtraction is done in int, so a
// darker first colour does not wrap round.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}
// Rounds to the nearest step and drops the alpha: kDrillColor (0.85, 0.2, 0.15) becomes (217, 51,
// 38).
Rgba8 ToRgba(Color c) {
  return {static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
          static_cast<uint8_t>(c.b * 255 + 0.5f), 255};
}
// The right and bottom ends are left out, so an area of 1280 x 100 looks at 128000 pixels. The
// area is not clipped and must lie inside the image.
int CountNear(const Image& img, const Rect& area, Rgba8 colour, int tolerance = 40) {
  int n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
      if (Near(img.At(x, y), colour, tolerance)) ++n;
  return n;
}

class Showcase : public ::testing::Test {
 protected:
  // Registers afresh for each test; TearDown drops the dump providers again, so they do not carry
  // over into other tests.
  void SetUp() override { showcase::RegisterShowcase(); }
  void TearDown() override { StateDump::ResetProviders(); }

  /// Runs `script` in the showcase; returns the exit status, stderr in `err`.
  int Run(const std::string& script, std::string* err = nullptr) {
    std::string path = dir.Write("script.txt", script);
    ::testing::internal::CaptureStderr();
    // The fixed seed keeps runs repeatable. Stderr is captured around this call alone, so `err`
    // holds the application's messages and not the test's.
    int status = test::RunApp(
        {"--headless", "--data-dir", dir.Path(), "--seed", "7", "--script", path}, "Showcase");
    std::string captured = ::testing::internal::GetCapturedStderr();
    if (err) *err = captured;
    return status;
  }
  // Reads a file that a script's dump command wrote, so call it after a Run that got that far.
  ordered_json Dump(const std::string& name) {
    return ordered_json::parse(test::ReadFile(dir / name));
  }

  test::ScratchFolder dir;
};

TEST_F(Showcase, ScreenshotShowsTheChineseLabelTheButtonAndTheRuleTilesLooks) {
  ASSERT_EQ(Run("frames 2\nscreenshot " + (dir / "shot.png") + "\n"), 0);
  Image shot;
  std::string error;
  ASSERT_TRUE(LoadPng(dir / "shot.png", shot, &error)) << error;
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  // The label's glyphs: about as many title-coloured pixels as the font gives
  // the same text at that size (a missing font or tofu boxes would not match).
  SdlTextRasterizer raster;
  ASSERT_TRUE(raster.Ok()) << raster.Error();
  Image glyphs = raster.Rasterize(showcase::kTitle, 48);
  int inked = 0;
  // Counts the mostly solid pixels; faint edge pixels blend with the background on screen and
  // would not match the title colour there either.
  for (const Rgba8& p : glyphs.pixels) inked += p.a >= 160;
  int drawn = CountNear(shot, showcase::kTitleRect, ToRgba(showcase::kTitleColor), 60);
  // Guards the next check: with hardly any ink, a title that was not drawn at all could pass as
  // close enough.
  EXPECT_GT(inked, 500);
  EXPECT_NEAR(drawn, inked, inked * 0.25) << "title pixels on screen vs in the rasterized text";
  // This band starts at y = 200, well below the title, which ends at 30 + 80 = 110.
  EXPECT_EQ(CountNear(shot, {0, 200, 1280, 100}, ToRgba(showcase::kTitleColor), 20), 0)
      << "the title colour appears only where the title is";

  // The drill button's face, away from its caption.
  const Rect& b = showcase::kDrillButtonRect;
  EXPECT_TRUE(Near(shot.At(static_cast<int>(b.x + 8), static_cast<int>(b.y + 8)),
                   ToRgba(showcase::kDrillColor)));
  // At least 60 percent of 160 x 160, or 15360 pixels, must be the face colour; the rest leaves
  // room for the caption.
  EXPECT_GT(CountNear(shot, b, ToRgba(showcase::kDrillColor), 12),
            static_cast<int>(b.w * b.h * 0.6f));
  EXPECT_GT(CountNear(shot, b, {255, 255, 255, 255}, 30), 100) << "its caption";

  // Ground at 16 px per unit, world (0, 0) at the screen centre: the surface
  // cells wear the grass edge; cells inside the ground are plain dirt.
  auto cellTop = [](int x, int y) { return Vector2Int{640 + 16 * x, 360 - 16 * (y + 1)}; };
  // Worked through: cell (-20, -3) has its top left corner at x = 640 - 320 = 320 and y = 360 + 32
  // = 392. Ten rows further down it is y = 552, and the roof cell (0, -8) starts at (640, 472).
  Vector2Int surface = cellTop(-20, showcase::kGroundTop);
  Vector2Int deep = cellTop(-20, showcase::kGroundTop - 10);
  Vector2Int tunnelRoof = cellTop(0, -8);  // the cell above the tunnel has an open side below
  EXPECT_TRUE(Near(shot.At(surface.x + 8, surface.y + 1), showcase::kGrass)) << "edge look on top";
  // The noise darkens red by up to 16, more than the default tolerance of 12, hence 24.
  EXPECT_TRUE(Near(shot.At(deep.x + 8, deep.y + 1), showcase::kDirt, 24)) << "full look inside";
  // Row 14 of a 16 pixel cell is in the bottom four, which are grass only if the edge piece was
  // turned over. Row 17 below is already in the tunnel.
  EXPECT_TRUE(Near(shot.At(tunnelRoof.x + 8, tunnelRoof.y + 14), showcase::kGrass))
      << "edge turned to face the tunnel";
  EXPECT_FALSE(Near(shot.At(tunnelRoof.x + 8, tunnelRoof.y + 17), showcase::kDirt, 24))
      << "the tunnel is dug";

  // The gems (sprites) are up in the sky.
  EXPECT_GT(CountNear(shot, {0, 0, 1280, 300}, {80, 200, 255, 255}, 10), 40 * 30);
}

TEST_F(Showcase, ClicksReachOnlyWhatTheDialogLeavesUncovered) {
  std::string err;
  // A click on a covered button ends the script with status 2, and the message counts script lines
  // from 1.
  EXPECT_EQ(Run("click OpenDialogButton\nframes 1\nclick DrillButton\n", &err), 2);
  EXPECT_THAT(err, HasSubstr("script line 3: button DrillButton is covered by Dialog"));

  // The second run loads the scene anew and Build clears the counter, so the two clicks after
  // closing the dialog are the whole count.
  ASSERT_EQ(Run("click OpenDialogButton\n"
                "frames 1\n"
                "dump " +
                    (dir / "open.json") +
                    "\n"
                    "click DialogOkButton\n"
                    "frames 1\n"
                    "click DrillButton\n"
                    "click DrillButton\n"
                    "dump " +
                    (dir / "closed.json") + "\n",
                &err),
            0)
      << err;
  ordered_json open = Dump("open.json");
  ASSERT_FALSE(open["buttons"].empty());
  EXPECT_EQ(open["buttons"][0], "DialogOkButton") << "topmost first";
  EXPECT_EQ(open["labels"]["DialogText"], "确定要出发吗？");
  ordered_json closed = Dump("closed.json");
  EXPECT_EQ(closed["showcase"]["drill_clicks"], 2);
  // Hiding the dialog takes its text and its button out of the dump, though the objects still
  // exist.
  EXPECT_FALSE(closed["labels"].contains("DialogText"));
  EXPECT_EQ(closed["labels"]["TitleLabel"], showcase::kTitle);
  std::vector<std::string> buttons = closed["buttons"];
  EXPECT_THAT(buttons, ::testing::UnorderedElementsAre("DrillButton", "OpenDialogButton"));
}

// Both inputs are held across the wait, so the first dump shows them acting together; the second
// is taken one frame after both were let go.
TEST_F(Showcase, APressAndAStickAtTheSameTime) {
  std::string err;
  ASSERT_EQ(Run("press DrillButton\n"
                "stick MoveStick 1 0\n"
                "wait 0.5\n"
                "dump " +
                    (dir / "held.json") +
                    "\n"
                    "release DrillButton\n"
                    "stick MoveStick 0 0\n"
                    "frames 1\n"
                    "dump " +
                    (dir / "free.json") + "\n",
                &err),
            0)
      << err;
  ordered_json held = Dump("held.json")["showcase"];
  EXPECT_EQ(held["drill_held"], true);
  EXPECT_EQ(held["stick"], ordered_json::array({1.0, 0.0}));
  // The margin of 0.2 units is 0.025 seconds of travel, room for a frame more or less.
  EXPECT_NEAR(held["rig"][0].get<double>(), 4.0, 0.2) << "half a second at 8 units a second";
  // Read while the button is still down; the dump after the release checks the hold and the stick,
  // not the clicks.
  EXPECT_EQ(held["drill_clicks"], 0) << "a hold is not a click";
  ordered_json free = Dump("free.json")["showcase"];
  EXPECT_EQ(free["drill_held"], false);
  EXPECT_EQ(free["stick"], ordered_json::array({0.0, 0.0}));
}

TEST_F(Showcase, StickUnderTheDialogCannotBeMoved) {
  std::string err;
  // The stick is refused in the same way as a button, although its own area is invisible.
  EXPECT_EQ(Run("click OpenDialogButton\nstick MoveStick 0.5 0.5\n", &err), 2);
  EXPECT_THAT(err, HasSubstr("script line 2: stick MoveStick is covered by Dialog"));
}

}  // namespace
}  // namespace dr
