// The camera's framing: its easing toward the rig, the rectangle it keeps
// to, and the settings file that tunes both.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/ContentError.h"
#include "support/SourcePaths.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/CameraSettings.h"
#include "world/DrawnRows.h"

namespace {

using dr::Rect;
using dr::Vector2;

// Round values that make the expected numbers easy to work out; fields not set here keep their
// defaults.
CameraSettings Settings() {
  CameraSettings s;
  s.rowsInView = 16;
  s.followTime = 0.1f;
  s.maxLagX = 2;
  s.maxLagY = 1;
  return s;
}

// The distance left shrinks by exp(-dt / followTime), so two steps of 0.05 s leave exp(-0.5) *
// exp(-0.5) = exp(-1), the same as one step of 0.1 s. A fixed fraction per frame would fail this.
TEST(CameraFollow, EasesTowardTheRigAtTheSamePaceAtAnyFrameRate) {
  const CameraSettings s = Settings();
  // Within the lag limits of 2 and 1 from the start, so the limits do not disturb the easing
  // measured here.
  const Vector2 target{1, 0.5f};
  const Vector2 once = CameraFollow::Follow({0, 0}, target, 0.1f, s);
  EXPECT_NEAR(once.x, 1 - std::exp(-1.f), 1e-5) << "one followTime closes 63 % of the way";
  Vector2 twice = CameraFollow::Follow({0, 0}, target, 0.05f, s);
  twice = CameraFollow::Follow(twice, target, 0.05f, s);
  EXPECT_NEAR(twice.x, once.x, 1e-5);
  EXPECT_NEAR(twice.y, once.y, 1e-5);

  EXPECT_EQ(CameraFollow::Follow({0.5f, 0}, target, 0, s), (Vector2{0.5f, 0})) << "paused";
  CameraSettings stiff = s;
  stiff.followTime = 0;
  // A followTime of 0 means no easing: one step lands exactly on the target.
  EXPECT_EQ(CameraFollow::Follow({0, 0}, target, 0.016f, stiff), target);
}

TEST(CameraFollow, NeverTrailsTheRigByMoreThanTheLag) {
  const CameraSettings s = Settings();
  // A teleport, or a fall faster than the easing: the camera is pulled along.
  for (Vector2 target : {Vector2{30, -60}, Vector2{-5, 12}}) {
    // In 0.016 s the easing alone closes about 15 % of the way, from x = 20 to roughly 21.5 with
    // the rig at 30. The limit of 2 must therefore bring the camera to at least 28. The second
    // target checks the opposite directions.
    const Vector2 p = CameraFollow::Follow({20, 0}, target, 0.016f, s);
    EXPECT_LE(std::fabs(p.x - target.x), s.maxLagX + 1e-5f);
    EXPECT_LE(std::fabs(p.y - target.y), s.maxLagY + 1e-5f);
  }
}

struct BoundsCase {
  const char* what;
  float boxBottom, rigY;
  int drawnFrom, drawnTo;  ///< drawn rows, inclusive; drawnTo < drawnFrom for none
  float lower, upper;      ///< expected; upper 0 < … means the sky (far up)
};

TEST(CameraFollow, ViewBoundsKeepToTheBoxAndTheDrawnRows) {
  // Row r lies between y = -r and -(r + 1), so drawn rows 10 to 29 end at -30 and lift a box
  // bottom of -33 to there. In the third case the box spans -31 to -11, and row 20 caps it at -20.
  // That leaves 11 units, less than a view of 2 * 8, so the lower edge gives way to the last drawn
  // row's end, -50. In the last case the rig's own row 25 is not drawn, and the box alone counts.
  const BoundsCase cases[] = {
      {"deep, everything drawn", -35, -25.3f, 10, 39, -35, -15},
      {"band below not painted yet", -33, -23.5f, 10, 29, -30, -13},
      {"band above still on its way", -31, -21.5f, 20, 49, -50, -20},
      {"on the surface with band 1 drawn", -9, 0.46f, 0, 9, -9, 1e4f},
      {"on the surface before band 1 is drawn", -8, 1.2f, 0, -1, 0, 1e4f},
      {"no drawn rows near a rig in a broken band", -35, -25.3f, 0, 5, -35, -15},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrawnRows drawn(10);
    // An empty range such as 0 to -1 runs no step and leaves nothing drawn.
    for (int r = c.drawnFrom; r <= c.drawnTo; ++r) drawn.RowDrawn(r);
    const Rect b = CameraFollow::ViewBounds(c.boxBottom, 20, 40, &drawn, c.rigY, 8);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.w, 40);
    EXPECT_FLOAT_EQ(b.y, c.lower);
    // 1e4 in the table only marks an open top, so such cases need a height above 1000 and no exact
    // value.
    if (c.upper > 1000)
      EXPECT_GT(b.y + b.h, 1000) << "open to the sky";
    else
      EXPECT_FLOAT_EQ(b.y + b.h, c.upper);
  }
  // Without a world only the box counts.
  const Rect box = CameraFollow::ViewBounds(-35, 20, 40, nullptr, -25.3f, 8);
  EXPECT_FLOAT_EQ(box.y, -35);
  EXPECT_FLOAT_EQ(box.h, 20);
}

TEST(CameraSettings, ShippedZoomShowsSixteenToTwentyRows) {
  const CameraSettings s = CameraSettings::Load(dr::test::ContentFile("view/camera.json"));
  EXPECT_GE(s.rowsInView, 16);
  EXPECT_LE(s.rowsInView, 20);
}

TEST(CameraSettings, ATallWindowKeepsTheColumnsAndShowsMoreRows) {
  const CameraSettings s = CameraSettings::Load(dr::test::ContentFile("view/camera.json"));
  // The expected rows below are worked out with 12 columns and a zoom of 16 rows, so changing
  // either in camera.json means working them out again.
  ASSERT_GE(s.minColumnsInView, 12);
  struct Case {
    dr::Vector2Int screen;
    float rows;
  };
  // Landscape and square windows keep the zoom; a tall one keeps 12 columns,
  // up to the tallest view the file allows.
  const float tall = 12 * 2400.f / 1080;
  // Rows are columns * height / width: 12 * 2400 / 1080 is about 26.7, and 12 * 1280 / 720 about
  // 21.3. 300x3000 would need 120 rows and stops at maxRowsInView. A 0x0 window falls back to the
  // normal zoom, as it has no shape to divide by.
  for (const Case& c : {Case{{1280, 720}, 16}, Case{{2400, 1080}, 16}, Case{{1200, 1200}, 16},
                        Case{{1080, 2400}, tall}, Case{{720, 1280}, 12 * 1280.f / 720},
                        Case{{300, 3000}, s.maxRowsInView}, Case{{0, 0}, 16}}) {
    const float half = s.HalfHeightFor(c.screen);
    EXPECT_NEAR(2 * half, c.rows, 1e-3) << c.screen.x << "x" << c.screen.y;
    // The world keeps the view's rows and its lag drawn around the rig.
    EXPECT_GE(static_cast<float>(s.ReachRows(half)), half + s.maxLagY);
    EXPECT_GE(s.ReachRows(half), 10);
  }
  // The same rule backwards: 2400 pixels over 26.7 rows is 90 pixels per row, and 1080 / 90 gives
  // 12 columns.
  EXPECT_GE(1080 / (2400 / (2 * s.HalfHeightFor({1080, 2400}))), 12 - 1e-3) << "columns in view";
}

TEST(CameraSettings, BadFilesAreRefusedNamingTheField) {
  // Covers text that is not an object, a misspelt key, a wrong type, values out of range, and
  // pairs that do not fit together, such as a maxRowsInView below rowsInView.
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"[]", "is not a JSON object"},
      {R"({"rowsInViews": 16})", "rowsInViews"},
      {R"({"rowsInView": "16"})", "rowsInView"},
      {R"({"rowsInView": 3})", "rowsInView"},
      {R"({"rowsInView": 20, "maxLagY": 1})", "rowsInView"},
      {R"({"followTime": -0.1})", "followTime"},
      {R"({"maxLagX": -1})", "maxLagX"},
      {R"({"minColumnsInView": -1})", "minColumnsInView"},
      {R"({"rowsInView": 16, "maxRowsInView": 12})", "maxRowsInView"},
      {R"({"maxRowsInView": 500})", "maxRowsInView"},
  };
  for (const auto& c : cases) {
    try {
      CameraSettings::Parse(c.text, "camera.json");
      // Records the failure and goes on, so one accepted text does not hide the others. An
      // exception other than ContentError is not caught here and fails the test.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const dr::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("camera.json"), std::string::npos);
    }
  }
}

}  // namespace
