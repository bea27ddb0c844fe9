// The CPU renderer's shortcuts must not change a pixel: one-colour quads
// filled instead of sampled, scaled copies that repeat the row above, and
// frames drawn from the last opaque full-screen cover on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/SoftwareRenderDevice.h"

namespace dr {
namespace {

Image Pattern(int w, int h, bool opaque) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.At(x, y) = Rgba8{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                           static_cast<uint8_t>((x ^ y) * 29),
                           static_cast<uint8_t>(opaque ? 255 : (x + y) * 23)};
  return img;
}

Image Plain(int w, int h, Rgba8 c) {
  Image img(w, h);
  for (Rgba8& p : img.pixels) p = c;
  return img;
}

Quad QuadOf(Rect src, Rect dst, Color color = Color::White(), bool opaque = false) {
  Quad q;
  q.src = src;
  q.dst = dst;
  q.color = color;
  q.opaque = opaque;
  return q;
}

uint32_t Word(Rgba8 p) { return p.r | p.g << 8 | p.b << 16 | static_cast<uint32_t>(p.a) << 24; }

TEST(FastPathTest, AOneColourQuadBlendsLikeItsSampledTexels) {
  SoftwareRenderDevice device(90, 60, 2);
  const TextureId pattern = device.CreateTexture(Pattern(8, 8, false));
  const TextureId plain = device.CreateTexture(Plain(4, 4, Rgba8{200, 120, 40, 180}));
  device.Clear(Color::Rgba8(10, 30, 50));
  const Quad under = QuadOf({0, 0, 8, 8}, {3, 2, 80, 55});
  device.DrawQuads(pattern, &under, 1);
  const Image before = device.ReadPixels();
  const Color tint{0.5f, 1, 0.75f, 0.6f};
  const Quad cover = QuadOf({0, 0, 4, 4}, {10.3f, 5.6f, 61.2f, 40.1f}, tint);
  device.DrawQuads(plain, &cover, 1);
  const Image after = device.ReadPixels();
  const uint32_t t = Word(Rgba8{128, 255, 191, 153});
  const uint32_t c = pixel::Tint(Word(Rgba8{200, 120, 40, 180}), t);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x) {
      const bool inside = x >= 10 && x < 71 && y >= 6 && y < 46;  // pixel centres
      const uint32_t want = inside ? pixel::Over(c, Word(before.At(x, y))) : Word(before.At(x, y));
      ASSERT_EQ(Word(after.At(x, y)), want) << x << "," << y;
    }
}

// Blends gather a scaled texel row once for all the rows that sample it, and
// rows wider than the gathering buffer in pieces: both must show the texels a
// copy shows.
TEST(FastPathTest, ScaledCopiesMatchBlendsOfTheSameOpaqueTexels) {
  for (float scale : {1.f, 1.5f, 3.375f, 0.7f, 31.3f}) {
    auto draw = [scale](bool opaque) {
      SoftwareRenderDevice device(420, 100, 3);
      const TextureId tex = device.CreateTexture(Pattern(16, 16, true));
      device.Clear(Color::Rgba8(0, 0, 0));
      std::vector<Quad> tiles;
      for (int i = 0; i < 6; ++i)
        tiles.push_back(QuadOf({4, 2, 10, 12}, {i * 13.3f - 4, i * 9.1f, 10 * scale, 12 * scale},
                               Color::White(), opaque));
      device.DrawQuads(tex, tiles.data(), tiles.size());
      return device.ReadPixels();
    };
    EXPECT_TRUE(draw(true).pixels == draw(false).pixels) << "scale " << scale;
  }
}

// Quarter turns are drawn as a texture column per screen row; mirrors and
// angles outside 0...360 must land the same texels as the turn would.
TEST(FastPathTest, QuarterTurnsWithMirrorsShowTheRightTexels) {
  const Image source = Pattern(8, 8, true);
  struct Case {
    float angle;
    bool flipX, flipY;
    int (*u)(int x, int y);  // the source texel at the turned sprite's screen texel (x, y)
    int (*v)(int x, int y);
  };
  const Case cases[] = {
      {90, true, false, [](int, int y) { return 7 - y; }, [](int x, int) { return 7 - x; }},
      {90, false, true, [](int, int y) { return y; }, [](int x, int) { return x; }},
      {270, true, true, [](int, int y) { return y; }, [](int x, int) { return 7 - x; }},
      {-90, false, false, [](int, int y) { return 7 - y; }, [](int x, int) { return x; }},
      {450, false, false, [](int, int y) { return y; }, [](int x, int) { return 7 - x; }},
      {-180, true, false, [](int x, int) { return x; }, [](int, int y) { return 7 - y; }},
  };
  for (const Case& c : cases) {
    SoftwareRenderDevice device(32, 32, 2);
    const TextureId id = device.CreateTexture(source);
    device.Clear(Color::Black());
    Quad q = QuadOf({0, 0, 8, 8}, {8, 8, 16, 16});
    q.angle = c.angle;
    q.flipX = c.flipX;
    q.flipY = c.flipY;
    device.DrawQuads(id, &q, 1);
    const Image img = device.ReadPixels();
    for (int y = 8; y < 24; ++y)
      for (int x = 8; x < 24; ++x) {
        const int tx = (x - 8) / 2, ty = (y - 8) / 2;
        ASSERT_EQ(img.At(x, y), source.At(c.u(tx, ty), c.v(tx, ty)))
            << c.angle << (c.flipX ? " flipX" : "") << (c.flipY ? " flipY" : "") << " at " << x
            << "," << y;
      }
    EXPECT_EQ(img.At(7, 7), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.At(24, 24), (Rgba8{0, 0, 0, 255}));
  }
}

// A turned quad covers exactly the pixels whose centres lie inside it: the
// renderer only visits the part of each row that can be inside, and must not
// lose a pixel at any angle or sub-pixel place.
TEST(FastPathTest, TurnedQuadsCoverThePixelsWhoseCentresAreInside) {
  constexpr int kSize = 64;
  for (float angle : {7.f, 33.3f, 45.f, 89.5f, 137.f, 222.5f, 300.f, -20.f}) {
    for (float offset : {0.f, 0.37f, 0.5f}) {
      SoftwareRenderDevice device(kSize, kSize, 2);
      const TextureId white = device.CreateTexture(Plain(4, 4, Rgba8{255, 255, 255, 255}));
      device.Clear(Color::Black());
      Quad q = QuadOf({0, 0, 4, 4}, {14.2f + offset, 9.9f + offset, 31.f, 43.6f});
      q.angle = angle;
      device.DrawQuads(white, &q, 1);
      const Image img = device.ReadPixels();
      const double cx = q.dst.x + q.dst.w / 2.0, cy = q.dst.y + q.dst.h / 2.0;
      const double rad = angle * 3.14159265358979 / 180, c = std::cos(rad), s = std::sin(rad);
      int inside = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
          // How far inside the edges the centre is (negative: outside).
          const double margin = std::min(q.dst.w / 2.0 - std::abs(dx * c + dy * s),
                                         q.dst.h / 2.0 - std::abs(-dx * s + dy * c));
          if (std::abs(margin) < 1e-3) continue;  // on an edge: either is right
          const bool lit = img.At(x, y).r == 255;
          ASSERT_EQ(lit, margin > 0) << angle << " deg +" << offset << " at " << x << "," << y;
          inside += lit;
        }
      EXPECT_NEAR(inside, q.dst.w * q.dst.h, 0.1 * q.dst.w * q.dst.h) << angle;
    }
  }
}

class CoverTest : public ::testing::Test {
 protected:
  /// A busy frame, then `cover` over it (under `clip`), then one small quad.
  /// A `patterned` cover samples opaque texels of many colours (a copy).
  Image Draw(bool withScene, Quad cover, std::optional<Rect> clip = std::nullopt, bool fill = false,
             bool patterned = false) {
    SoftwareRenderDevice device(64, 48, 2);
    const TextureId tex = device.CreateTexture(Pattern(8, 8, false));
    const TextureId black = patterned ? device.CreateTexture(Pattern(2, 2, true))
                                      : device.CreateTexture(Plain(2, 2, Rgba8{0, 0, 0, 255}));
    device.Clear(Color::Rgba8(40, 80, 120));
    if (withScene) {
      std::vector<Quad> scene;
      for (int i = 0; i < 12; ++i)
        scene.push_back(QuadOf({0, 0, 8, 8}, {i * 5.f, i * 3.f, 20, 20}));
      device.DrawQuads(tex, scene.data(), scene.size());
    }
    device.SetClip(clip);
    if (fill)
      device.FillRect(cover.dst, cover.color);
    else
      device.DrawQuads(black, &cover, 1);
    device.SetClip(std::nullopt);
    const Quad after = QuadOf({0, 0, 8, 8}, {20, 20, 16, 16});
    device.DrawQuads(tex, &after, 1);
    return device.ReadPixels();
  }
};

TEST_F(CoverTest, WhatAnOpaqueFullScreenCoverHidesIsNotDrawnAndNotSeen) {
  const Quad dark = QuadOf({0, 0, 2, 2}, {-2, -2, 70, 60});
  EXPECT_TRUE(Draw(true, dark).pixels == Draw(false, dark).pixels);
  EXPECT_TRUE(Draw(true, dark, std::nullopt, true).pixels ==
              Draw(false, dark, std::nullopt, true).pixels)
      << "a full-screen opaque fill hides the same";
  const Quad copy = QuadOf({0, 0, 2, 2}, {0, 0, 64, 48}, Color::White(), true);
  EXPECT_TRUE(Draw(true, copy, std::nullopt, false, true).pixels ==
              Draw(false, copy, std::nullopt, false, true).pixels)
      << "so does a copy of opaque texels";
}

TEST_F(CoverTest, CoversThatLetTheSceneShowKeepIt) {
  // Its bounding box covers the frame, its corners do not.
  Quad turned = QuadOf({0, 0, 2, 2}, {0, 0, 64, 48}, Color::White(), true);
  turned.angle = 10;
  struct Case {
    const char* what;
    Quad cover;
    std::optional<Rect> clip;
  };
  const Case cases[] = {
      {"translucent", QuadOf({0, 0, 2, 2}, {0, 0, 64, 48}, Color{1, 1, 1, 0.8f}), std::nullopt},
      {"short of an edge", QuadOf({0, 0, 2, 2}, {0, 0, 64, 47}), std::nullopt},
      {"clipped", QuadOf({0, 0, 2, 2}, {0, 0, 64, 48}), Rect{0, 0, 40, 48}},
      {"a turned copy", turned, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(Draw(true, c.cover, c.clip).pixels == Draw(false, c.cover, c.clip).pixels)
        << c.what;
}

}  // namespace
}  // namespace dr
