// The CPU renderer's row loops: four pixels at a time they must give exactly
// the bytes of the one-pixel rules, and the rules must be the rounded
// "source over" the renderer promises, for every alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PixelOps.h"

namespace {

using namespace dr::pixel;

uint32_t Channel(uint32_t p, int i) { return (p >> (8 * i)) & 0xffu; }

TEST(PixelOpsTest, OverIsRoundedSourceOverForEveryAlpha) {
  std::mt19937 rng(3);
  for (uint32_t a = 0; a < 256; ++a)
    for (int k = 0; k < 64; ++k) {
      const uint32_t s = (rng() & 0x00ffffffu) | a << 24, d = rng();
      const uint32_t got = Over(s, d);
      for (int c = 0; c < 3; ++c) {
        const double want = std::round((Channel(s, c) * a + Channel(d, c) * (255.0 - a)) / 255.0);
        ASSERT_EQ(Channel(got, c), want) << "alpha " << a << " channel " << c;
      }
      ASSERT_EQ(Channel(got, 3), a + std::round(Channel(d, 3) * (255.0 - a) / 255.0));
    }
}

// Every length up to a few blocks of eight, so the tails are covered too,
// with clear, opaque and translucent pixels mixed inside one block and whole
// blocks of each (the skips), in groups of four and of eight; both with the
// eight-at-a-time rows (where the processor has them) and without.
TEST(PixelOpsTest, RowsGiveTheBytesOfTheOnePixelRules) {
  std::mt19937 rng(11);
  for (bool wideRows : {false, true}) {
    dr::pixel::wide::Allow(wideRows);
    for (int group : {4, 8}) {
      auto pixel = [&](int i) {
        const int g = (i / group) % 4;
        const uint32_t kind = g == 0 ? 0 : g == 1 ? 255 : rng() % 4;
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? rng() & 0xffu : 128;
        return (rng() & 0x00ffffffu) | a << 24;
      };
      for (int n = 0; n <= 43; ++n) {
        std::vector<uint32_t> src(n), dst(n);
        for (int i = 0; i < n; ++i) src[i] = pixel(i + n), dst[i] = rng();
        const uint32_t tint = rng() | 0x20000000u, solid = rng();

        std::vector<uint32_t> over = dst, tinted = dst, filled = dst;
        OverRow(over.data(), src.data(), n);
        TintOverRow(tinted.data(), src.data(), n, tint);
        OverSolidRow(filled.data(), n, solid);
        for (int i = 0; i < n; ++i) {
          const std::string where = std::to_string(n) + ":" + std::to_string(i) + " group " +
                                    std::to_string(group) + (wideRows ? " wide" : "");
          ASSERT_EQ(over[i], Over(src[i], dst[i])) << where;
          const uint32_t t = (src[i] >> 24) ? Over(Tint(src[i], tint), dst[i]) : dst[i];
          ASSERT_EQ(tinted[i], t) << where;
          ASSERT_EQ(filled[i], Over(solid, dst[i])) << where;
        }
      }
    }
  }
  dr::pixel::wide::Allow(true);
}

TEST(PixelOpsTest, SolidRowsOfClearAndOpaqueColours) {
  std::vector<uint32_t> row(9, 0x80402010u);
  OverSolidRow(row.data(), 9, 0x00ffffffu);
  EXPECT_EQ(row, std::vector<uint32_t>(9, 0x80402010u)) << "clear leaves the row";
  OverSolidRow(row.data(), 9, 0xff123456u);
  EXPECT_EQ(row, std::vector<uint32_t>(9, 0xff123456u)) << "opaque replaces it";
}

}  // namespace
