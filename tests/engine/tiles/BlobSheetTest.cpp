#include "engine/tiles/BlobSheet.h"

#include <gtest/gtest.h>

namespace dr {
namespace {

/// A piece whose every pixel tells which piece and which pixel it is.
Image Coded(uint8_t id, int n = 8) {
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      img.At(x, y) = {id, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255};
  return img;
}

BlobSheet::Pieces CodedPieces() { return {Coded(1), Coded(2), Coded(3), Coded(4)}; }

TEST(BlobSheet, TurnIsCounterClockwise) {
  Image img = Coded(9, 4);
  Image turned = BlobSheet::Turn(img, 1);
  EXPECT_EQ(turned.At(0, 3), img.At(0, 0));  // top-left goes to bottom-left
  EXPECT_EQ(turned.At(0, 0), img.At(3, 0));  // top-right goes to top-left
  EXPECT_EQ(BlobSheet::Turn(img, 4).pixels, img.pixels);
}

TEST(BlobSheet, QuartersComeFromThePieceThatFitsTheirCorner) {
  BlobSheet::Pieces p = CodedPieces();
  auto sourceOf = [](const Image& img, int x, int y) { return img.At(x, y).r; };
  struct Case {
    const char* what;
    uint8_t mask;
    uint8_t upLeft, downLeft, downRight, upRight;  // piece ids per quarter
  } cases[] = {
      {"full", 0xFF, 1, 1, 1, 1},
      {"island", 0, 3, 3, 3, 3},
      {"open above",
       static_cast<uint8_t>(0xFF & ~(RuleTile::kUp | RuleTile::kUpLeft | RuleTile::kUpRight)), 2, 1,
       1, 2},
      {"concave up-left", static_cast<uint8_t>(0xFF & ~RuleTile::kUpLeft), 4, 1, 1, 1},
  };
  for (const Case& c : cases) {
    Image t = BlobSheet::ComposeCase(p, c.mask);
    ASSERT_EQ(t.width, 8) << c.what;
    EXPECT_EQ(sourceOf(t, 1, 1), c.upLeft) << c.what;
    EXPECT_EQ(sourceOf(t, 1, 6), c.downLeft) << c.what;
    EXPECT_EQ(sourceOf(t, 6, 6), c.downRight) << c.what;
    EXPECT_EQ(sourceOf(t, 6, 1), c.upRight) << c.what;
  }
  // An island's quarters are the outer corner turned, so its outermost pixel
  // (the rounded-off one) sits at each of the four corners.
  Image island = BlobSheet::ComposeCase(p, 0);
  for (auto [x, y] : {std::pair{0, 0}, {0, 7}, {7, 7}, {7, 0}})
    EXPECT_EQ(island.At(x, y), p.outerCorner.At(0, 0)) << x << "," << y;
  // Open on the left only: the left quarters come from the edge turned to face left.
  Image left = BlobSheet::ComposeCase(
      p, static_cast<uint8_t>(0xFF & ~(RuleTile::kLeft | RuleTile::kUpLeft | RuleTile::kDownLeft)));
  EXPECT_EQ(left.At(0, 3), BlobSheet::Turn(p.edge, 1).At(0, 3));
  EXPECT_EQ(sourceOf(left, 0, 3), 2);
}

TEST(BlobSheet, RefusesPiecesOfMismatchedSizes) {
  BlobSheet::Pieces p = CodedPieces();
  p.innerCorner = Coded(4, 6);
  EXPECT_TRUE(BlobSheet::ComposeCase(p, 0).Empty());
  p.innerCorner = Coded(4, 7);
  p.full = Coded(1, 7);
  p.edge = Coded(2, 7);
  p.outerCorner = Coded(3, 7);  // odd sizes cannot be cut into quarters
  EXPECT_TRUE(BlobSheet::Compose(p)[0].Empty());
}

}  // namespace
}  // namespace dr
