#include "engine/render/ImageScale.h"

#include <gtest/gtest.h>

namespace dr {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{};

// A 2 x 1 image: red, blue.
Image Pair() {
  Image image(2, 1);
  image.At(0, 0) = kRed;
  image.At(1, 0) = kBlue;
  return image;
}

TEST(ImageScaleTest, ScaleRepeatsEveryPixelAsABlock) {
  Image big = ScaleNearest(Pair(), 3);
  ASSERT_EQ(big.width, 6);
  ASSERT_EQ(big.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.At(x, y), x < 3 ? kRed : kBlue) << x << "," << y;
  EXPECT_TRUE(ScaleNearest(Pair(), 0).Empty());
  EXPECT_TRUE(ScaleNearest(Image(), 2).Empty());
}

TEST(ImageScaleTest, FitTakesTheLargestWholeFactorAndCentres) {
  // 2 x 1 into 7 px: factor 3 (6 x 3) on rows 2 to 4; the odd pixel of margin
  // goes to the right.
  Image fit = FitNearest(Pair(), 7);
  ASSERT_EQ(fit.width, 7);
  ASSERT_EQ(fit.height, 7);
  const struct {
    int x, y;
    Rgba8 want;
  } cases[] = {{0, 1, kClear}, {0, 2, kRed},   {2, 4, kRed},  {3, 2, kBlue},
               {5, 4, kBlue},  {6, 3, kClear}, {3, 5, kClear}};
  for (const auto& c : cases) EXPECT_EQ(fit.At(c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_TRUE(FitNearest(Pair(), 1).Empty());  // too small for a whole factor
}

}  // namespace
}  // namespace dr
