// Colour mixing and the rounded panel painter: the rounding every painted
// sprite shares, and the panel's edge, rim, fill and nine-slice border.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/ColorMix.h"
#include "engine/render/PanelPainter.h"
#include "engine/render/SpriteAtlas.h"

namespace dr {
namespace {

// Weight 0 gives the first colour and 1 the second. Weights outside that range take the nearer
// end, and NaN counts as 0, so a bad weight leaves the first colour unchanged.
TEST(ColorMix, MixesEveryChannelRoundingToNearestWithTheWeightClamped) {
  const Rgba8 black{0, 0, 0, 0}, white{255, 255, 255, 255}, warm{200, 100, 50, 255};
  const struct {
    Rgba8 a, b;
    float t;
    Rgba8 want;
  } cases[] = {
      {black, white, 0, black},
      {black, white, 1, white},
      {black, white, 0.5f, {128, 128, 128, 128}},  // 127.5 rounds up, not down
      {white, black, 0.5f, {128, 128, 128, 128}},
      {warm, black, 0.25f, {150, 75, 38, 191}},  // 37.5 → 38, 191.25 → 191
      {warm, white, -3, warm},
      {warm, white, 7, white},
      {warm, white, std::numeric_limits<float>::quiet_NaN(), warm},
  };
  for (const auto& c : cases) {
    const Rgba8 got = Mix(c.a, c.b, c.t);
    EXPECT_EQ(got, c.want) << "t=" << c.t << " got " << int(got.r) << "," << int(got.g) << ","
                           << int(got.b) << "," << int(got.a);
  }
}

TEST(ColorMix, ShadeScalesColourKeepsAlphaAndHoldsAt255) {
  // Halves round up: 255 x 0.5 = 127.5 becomes 128 and 3 x 0.5 = 1.5 becomes 2. In the next check
  // 200 x 1.35 = 270 stops at 255 instead of wrapping to 14.
  EXPECT_EQ(Shade({255, 100, 3, 77}, 0.5f), (Rgba8{128, 50, 2, 77}));
  EXPECT_EQ(Shade({200, 100, 0, 255}, 1.35f), (Rgba8{255, 135, 0, 255}));
  EXPECT_EQ(Shade({200, 100, 50, 9}, 0), (Rgba8{0, 0, 0, 9}));
  // Coverage scales alpha alone and is held to 0...1, so a coverage of 2 leaves alpha at 200 and
  // -1 clears it.
  EXPECT_EQ(WithCoverage({1, 2, 3, 255}, 0.5f), (Rgba8{1, 2, 3, 128}));
  EXPECT_EQ(WithCoverage({1, 2, 3, 200}, 2), (Rgba8{1, 2, 3, 200}));
  EXPECT_EQ(WithCoverage({1, 2, 3, 200}, -1), (Rgba8{1, 2, 3, 0}));
}

class PanelPainterTest : public ::testing::Test {
 protected:
  // The red top, blue bottom and green rim differ in their main channel, so one pixel tells which
  // part painted it. Each test gets its own copy and may change it.
  PanelStyle style_ = [] {
    PanelStyle s;
    s.size = 48;
    s.radius = 12;
    s.rim = 3;
    s.top = {240, 0, 0, 255};
    s.bottom = {0, 0, 240, 255};
    s.rimColor = {10, 250, 10, 255};
    return s;
  }();
};

TEST_F(PanelPainterTest, CornersAreClearTheRimRingsTheGradedFill) {
  const Image img = PanelPainter::Paint(style_);
  ASSERT_EQ(img.width, 48);
  ASSERT_EQ(img.height, 48);
  // Outside the rounded corners nothing is painted.
  for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}, {2, 2}})
    EXPECT_EQ(img.At(x, y).a, 0) << x << "," << y;
  // The middle of each side is rim.
  for (auto [x, y] : {std::pair{24, 1}, {24, 46}, {1, 24}, {46, 24}})
    EXPECT_EQ(img.At(x, y), style_.rimColor) << x << "," << y;
  // Inside the rim the fill runs from the top colour to the bottom one.
  const Rgba8 high = img.At(24, 5), low = img.At(24, 42);
  EXPECT_GT(high.r, low.r);
  EXPECT_LT(high.b, low.b);
  EXPECT_EQ(high.a, 255);
  // The grade runs over row indices 0 to 47, so row 24 has weight 24/47, about 0.51: red falls
  // from 240 to 117 and blue rises to 123.
  EXPECT_EQ(img.At(24, 24), Mix(style_.top, style_.bottom, 24 / 47.f));
  // Left and right halves mirror each other.
  for (int y = 0; y < 48; y += 5)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(img.At(x, y), img.At(47 - x, y)) << x << "," << y;
}

TEST_F(PanelPainterTest, SheenAndGlowOnlyChangeWhereTheySay) {
  const Image plain = PanelPainter::Paint(style_);
  PanelStyle shiny = style_;
  shiny.sheen = 0.5f;
  const Image sheen = PanelPainter::Paint(shiny);
  // The plain fill has no green, so green here can only come from the sheen. A third of 48 rows is
  // 16, which puts row 8 inside it and row 40 outside.
  EXPECT_GT(sheen.At(24, 8).g, plain.At(24, 8).g) << "the upper third is whitened";
  EXPECT_EQ(sheen.At(24, 40), plain.At(24, 40)) << "the rest is not";
  shiny.sheenFades = true;
  const Image faded = PanelPainter::Paint(shiny);
  EXPECT_GT(faded.At(24, 5).g, faded.At(24, 14).g) << "a fading sheen is strongest at the top";
  EXPECT_LT(faded.At(24, 14).g, sheen.At(24, 14).g);

  // Starting from `style_` rather than `shiny` keeps the sheen out of this comparison.
  PanelStyle glowing = style_;
  glowing.glow = {255, 255, 0, 255};
  const Image glow = PanelPainter::Paint(glowing);
  EXPECT_NE(glow.At(24, 4), plain.At(24, 4)) << "just inside the rim";
  EXPECT_EQ(glow.At(24, 24), plain.At(24, 24)) << "the centre keeps its fill";
}

TEST_F(PanelPainterTest, AddRegistersASlicedSpriteWhoseBorderHoldsTheCorner) {
  SpriteAtlas::Reset();
  // The border is two pixels more than the radius, rounded up to whole pixels: 12 gives 14 and
  // 12.5 gives 15. A border set in the style, as in `own`, is taken as it is.
  EXPECT_EQ(PanelPainter::Border(style_), 14);
  style_.radius = 12.5f;
  EXPECT_EQ(PanelPainter::Border(style_), 15);
  PanelStyle own = style_;
  own.border = 9;
  EXPECT_EQ(PanelPainter::Border(own), 9);
  const Sprite* sprite = PanelPainter::Add("test_panel", style_);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(SpriteAtlas::Find("test_panel"), sprite);
  EXPECT_EQ(sprite->border.left, 15);
  EXPECT_EQ(sprite->border.top, 15);
  EXPECT_EQ(sprite->border.right, 15);
  EXPECT_EQ(sprite->border.bottom, 15);
  SpriteAtlas::Reset();
}

}  // namespace
}  // namespace dr
