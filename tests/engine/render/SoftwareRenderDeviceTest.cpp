// The CPU renderer: it must draw what SDL's renderer draws, tile without
// seams at fractional positions, never sample outside a sprite's rectangle,
// give the same picture on any number of threads, and keep recorded draws
// valid when textures change before the frame is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/SoftwareRenderDevice.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace dr {
namespace {

constexpr Rgba8 kRed{220, 30, 30, 255};
constexpr Rgba8 kGreen{30, 200, 60, 255};
constexpr Rgba8 kBlue{40, 60, 210, 255};
constexpr Rgba8 kYellow{240, 220, 40, 255};

/// 8x8: four coloured quadrants, a see-through stripe at row 0 and a half
/// transparent one at row 7, so flips, blending and copies all show.
Image Pattern() {
  Image img(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      img.At(x, y) = x < 4 ? (y < 4 ? kRed : kBlue) : (y < 4 ? kGreen : kYellow);
  for (int x = 0; x < 8; ++x) {
    img.At(x, 0).a = 0;
    img.At(x, 7).a = 128;
  }
  return img;
}

Image OpaquePattern() {
  Image img = Pattern();
  for (Rgba8& p : img.pixels) p.a = 255;
  return img;
}

/// Draws the same frame on any device: copies, scaled and flipped blends,
/// tints, translucent fills and a clip. (Turned quads are left out: SDL's
/// software rotation shifts them by a pixel; they have their own test.)
void DrawScene(RenderDevice& device, TextureId pattern, TextureId opaque) {
  device.Clear(Color::Rgba8(20, 20, 40));
  std::vector<Quad> quads;
  auto add = [&](Rect dst, Color color = Color::White(), float angle = 0, bool fx = false,
                 bool fy = false, bool isOpaque = false) {
    Quad q;
    q.src = {0, 0, 8, 8};
    q.dst = dst;
    q.color = color;
    q.angle = angle;
    q.flipX = fx;
    q.flipY = fy;
    q.opaque = isOpaque;
    quads.push_back(q);
  };
  add({4, 4, 8, 8});
  add({16, 4, 24, 24});
  add({44, 4, 16, 32}, Color::White(), 0, true, false);
  add({64, 4, 16, 16}, Color::White(), 0, false, true);
  add({84, 4, 16, 16}, Color{1, 0.5f, 0.25f, 0.5f});
  add({4, 44, 32, 32}, Color::White(), 0, true, true);
  device.DrawQuads(pattern, quads.data(), quads.size());
  Quad copy;
  copy.src = {0, 0, 8, 8};
  copy.dst = {40, 44, 24, 16};
  copy.opaque = true;
  device.DrawQuads(opaque, &copy, 1);
  device.FillRect({70, 40, 30, 30}, Color{0, 1, 0, 0.4f});
  device.SetClip(Rect{110, 40, 10, 10});
  device.FillRect({100, 30, 30, 30}, Color::Rgba8(255, 255, 255));
  device.SetClip(std::nullopt);
}

int ChannelGap(Rgba8 a, Rgba8 b) {
  return std::max(
      {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

TEST(SoftwareRenderDeviceTest, DrawsWhatSdlsRendererDraws) {
  auto sdl = SdlRenderDevice::CreateOffscreen(128, 80);
  ASSERT_TRUE(sdl);
  SoftwareRenderDevice cpu(128, 80, 3);
  DrawScene(*sdl, sdl->CreateTexture(Pattern()), sdl->CreateTexture(OpaquePattern()));
  DrawScene(cpu, cpu.CreateTexture(Pattern()), cpu.CreateTexture(OpaquePattern()));
  Image want = sdl->ReadPixels(), got = cpu.ReadPixels();
  ASSERT_EQ(got.width, want.width);
  int differing = 0;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x)
      if (ChannelGap(want.At(x, y), got.At(x, y)) > 2 && ++differing <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << ": SDL " << int(want.At(x, y).r) << ","
                      << int(want.At(x, y).g) << "," << int(want.At(x, y).b) << " CPU "
                      << int(got.At(x, y).r) << "," << int(got.At(x, y).g) << ","
                      << int(got.At(x, y).b);
  EXPECT_EQ(differing, 0);
}

TEST(SoftwareRenderDeviceTest, RightAngleTurnsMoveEveryTexelExactly) {
  const Image source = OpaquePattern();
  struct Case {
    float angle;
    int (*u)(int x, int y);  // the source texel shown at the turned sprite's texel (x, y)
    int (*v)(int x, int y);
  };
  const Case cases[] = {
      {90, [](int, int y) { return y; }, [](int x, int) { return 7 - x; }},
      {180, [](int x, int) { return 7 - x; }, [](int, int y) { return 7 - y; }},
      {270, [](int, int y) { return 7 - y; }, [](int x, int) { return x; }},
  };
  for (const Case& c : cases) {
    SoftwareRenderDevice device(32, 32, 2);
    const TextureId id = device.CreateTexture(source);
    device.Clear(Color::Black());
    Quad q;
    q.src = {0, 0, 8, 8};
    q.dst = {8, 8, 16, 16};
    q.angle = c.angle;
    device.DrawQuads(id, &q, 1);
    Image img = device.ReadPixels();
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
        const Rgba8 want =
            inside ? source.At(c.u((x - 8) / 2, (y - 8) / 2), c.v((x - 8) / 2, (y - 8) / 2))
                   : Rgba8{0, 0, 0, 255};
        ASSERT_EQ(img.At(x, y), want) << c.angle << " degrees at " << x << "," << y;
      }
  }
}

TEST(SoftwareRenderDeviceTest, FractionalTilesMeetWithoutGapOrOverlap) {
  SoftwareRenderDevice device(200, 40, 2);
  const TextureId white = device.CreateTexture(Image(1, 1, Rgba8{255, 255, 255, 255}));
  for (float offset : {0.f, 0.3f, 0.5f, 0.7f}) {
    device.Clear(Color::Black());
    // Half-alpha tiles of a width that is no whole number of pixels: an
    // overlap would be brighter, a gap black.
    std::vector<Quad> tiles;
    for (int i = 0; i < 12; ++i) {
      Quad q;
      q.src = {0, 0, 1, 1};
      q.dst = {3 + offset + i * 14.6f, 5 + offset, 14.6f, 14.6f};
      q.color = Color{1, 1, 1, 0.5f};
      tiles.push_back(q);
    }
    device.DrawQuads(white, tiles.data(), tiles.size());
    Image img = device.ReadPixels();
    const Rgba8 half = img.At(10, 10);
    EXPECT_NEAR(half.r, 128, 1);
    for (int x = 4; x < 176; ++x)
      ASSERT_EQ(img.At(x, 10), half) << "offset " << offset << " x " << x;
  }
}

TEST(SoftwareRenderDeviceTest, SamplesStayInsideTheSpritesRectangle) {
  // Two sprites side by side on one page; drawing the left one at any scale
  // and position must never show a texel of the right one.
  Image page(8, 4, kRed);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) page.At(x, y) = kGreen;
  SoftwareRenderDevice device(120, 120, 1);
  const TextureId id = device.CreateTexture(page);
  const float sizes[] = {0.7f, 1.3f, 3.1f, 17.9f, 57.3f};
  const float offsets[] = {0.f, 0.49f, 0.51f, 0.99f};
  for (float size : sizes)
    for (float offset : offsets)
      for (bool flip : {false, true}) {
        device.Clear(Color::Black());
        Quad q;
        q.src = {0, 0, 4, 4};
        q.dst = {10 + offset, 10 + offset, size, size};
        q.flipX = flip;
        q.flipY = flip;
        q.opaque = true;
        device.DrawQuads(id, &q, 1);
        Image img = device.ReadPixels();
        for (const Rgba8& p : img.pixels)
          ASSERT_NE(p, kGreen) << "size " << size << " offset " << offset << " flip " << flip;
      }
}

TEST(SoftwareRenderDeviceTest, PictureIsTheSameOnAnyNumberOfThreads) {
  // Many overlapping translucent quads in a fixed pseudo-random layout.
  auto draw = [](int threads) {
    SoftwareRenderDevice device(320, 200, threads);
    const TextureId pattern = device.CreateTexture(Pattern());
    device.Clear(Color::Rgba8(10, 10, 10));
    unsigned seed = 12345;
    auto next = [&] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 8) % 1000) / 1000.f;
    };
    std::vector<Quad> quads;
    for (int i = 0; i < 400; ++i) {
      Quad q;
      q.src = {0, 0, 8, 8};
      q.dst = {next() * 340 - 20, next() * 220 - 20, 4 + next() * 60, 4 + next() * 60};
      q.angle = i % 7 == 0 ? next() * 360 : 0;
      q.color = Color{1, next(), 1, 0.3f + next() * 0.7f};
      q.flipX = i % 3 == 0;
      quads.push_back(q);
    }
    device.DrawQuads(pattern, quads.data(), quads.size());
    device.SetClip(Rect{50.5f, 20.2f, 100, 90});
    device.DrawQuads(pattern, quads.data(), 50);
    return device.ReadPixels();
  };
  Image one = draw(1);
  for (int threads : {2, 4, 6})
    EXPECT_TRUE(draw(threads).pixels == one.pixels) << threads << " threads";
}

TEST(SoftwareRenderDeviceTest, DrawsRecordedBeforeATextureChangesShowItsOldPixels) {
  SoftwareRenderDevice device(40, 20, 2);
  const TextureId id = device.CreateTexture(Image(2, 2, kRed));
  const TextureId gone = device.CreateTexture(Image(2, 2, kBlue));
  Quad q;
  q.src = {0, 0, 2, 2};
  q.dst = {0, 0, 10, 10};
  device.DrawQuads(id, &q, 1);
  q.dst.x = 20;
  device.DrawQuads(gone, &q, 1);
  device.UpdateTexture(id, Image(4, 4, kGreen));  // a new size, like a label whose text grew
  device.DestroyTexture(gone);
  q.dst.x = 10;
  q.src = {0, 0, 4, 4};
  device.DrawQuads(id, &q, 1);
  Image img = device.ReadPixels();
  EXPECT_EQ(img.At(5, 5), kRed);
  EXPECT_EQ(img.At(15, 5), kGreen);
  EXPECT_EQ(img.At(25, 5), kBlue);
  EXPECT_EQ(device.TextureCount(), 1u);
}

TEST(SoftwareRenderDeviceTest, BrokenGeometryDrawsNothingAndFarQuadsAreClipped) {
  // NaN, infinities and coordinates far outside int's range come from a
  // broken transform or a division by zero upstream; none may crash the frame.
  SoftwareRenderDevice device(32, 32, 2);
  const TextureId id = device.CreateTexture(Image(4, 4, kRed));
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  const Rect broken[] = {{nan, 0, 8, 8},   {0, nan, 8, 8},         {0, 0, nan, 8},   {inf, 0, 8, 8},
                         {0, 0, inf, inf}, {-inf, -inf, inf, inf}, {0, 0, 1e-30f, 8}};
  device.Clear(Color::Black());
  for (const Rect& dst : broken) {
    for (float angle : {0.f, 30.f, nan}) {
      Quad q;
      q.src = {0, 0, 4, 4};
      q.dst = dst;
      q.angle = angle;
      device.DrawQuads(id, &q, 1);
    }
    device.FillRect(dst, Color::Rgba8(0, 255, 0));
    device.SetClip(dst);
    device.SetClip(std::nullopt);
  }
  Image img = device.ReadPixels();
  for (const Rgba8& p : img.pixels) ASSERT_EQ(p, (Rgba8{0, 0, 0, 255}));
  // A huge quad from far off screen still covers the screen, sampled in range.
  Quad huge;
  huge.src = {0, 0, 4, 4};
  huge.dst = {-3e9f, -3e9f, 6e9f, 6e9f};
  huge.opaque = true;
  device.DrawQuads(id, &huge, 1);
  img = device.ReadPixels();
  EXPECT_EQ(img.At(0, 0), kRed);
  EXPECT_EQ(img.At(31, 31), kRed);
}

TEST(SoftwareRenderDeviceTest, ClipOutlivesAFlushAndAClearIgnoresIt) {
  SoftwareRenderDevice device(40, 40, 2);
  device.Clear(Color::Black());
  device.SetClip(Rect{10, 10, 10, 10});
  device.Present();  // the clip set before the frame was drawn still holds after it
  device.FillRect({0, 0, 40, 40}, Color::Rgba8(255, 0, 0));
  Image clipped = device.ReadPixels();
  EXPECT_EQ(clipped.At(15, 15), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(clipped.At(5, 5), (Rgba8{0, 0, 0, 255}));
  device.Clear(Color::Rgba8(0, 0, 255));
  EXPECT_EQ(device.ReadPixels().At(5, 5), (Rgba8{0, 0, 255, 255}));
  device.SetClip(Rect{5, 5, 0, 10});  // empty: draws nothing at all
  device.FillRect({0, 0, 40, 40}, Color::Rgba8(255, 255, 255));
  EXPECT_EQ(device.ReadPixels().At(5, 5), (Rgba8{0, 0, 255, 255}));
}

// Quads are made ready when the frame is drawn, long after they were drawn:
// each keeps the clip that was in force at its own call.
TEST(SoftwareRenderDeviceTest, QuadsKeepTheClipOfTheirOwnCall) {
  SoftwareRenderDevice device(40, 20, 2);
  const TextureId red = device.CreateTexture(Image(2, 2, kRed));
  device.Clear(Color::Black());
  Quad q;
  q.src = {0, 0, 2, 2};
  q.dst = {2, 2, 10, 10};
  device.DrawQuads(red, &q, 1);  // no clip
  device.SetClip(Rect{30, 0, 10, 20});
  q.dst = {20, 2, 15, 10};
  device.DrawQuads(red, &q, 1);  // only its right part shows
  device.SetClip(Rect{0, 0, 1, 1});
  q.dst = {2, 14, 10, 4};
  device.DrawQuads(red, &q, 1);  // outside its clip: nothing
  const Image img = device.ReadPixels();
  EXPECT_EQ(img.At(5, 5), kRed);
  EXPECT_EQ(img.At(25, 5), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(img.At(32, 5), kRed);
  EXPECT_EQ(img.At(5, 15), (Rgba8{0, 0, 0, 255}));
}

TEST(SoftwareRenderDeviceTest, ColourChannelsRoundToTheNearestByteHalvesUp) {
  // Every channel value next to a byte and next to a half between two bytes
  // (one float step either side), and values outside 0 ... 1 and NaN, as
  // opaque one-pixel fills: each must come out as lround(clamped * 255).
  std::vector<float> values = {-1.f, -0.f, 2.f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()};
  for (int k = 0; k <= 255; ++k)
    for (float centre : {k / 255.f, (k + 0.5f) / 255.f})
      for (float v : {std::nextafter(centre, -1.f), centre, std::nextafter(centre, 2.f)})
        values.push_back(v);
  const int w = 64, h = static_cast<int>(values.size() + w - 1) / w;
  SoftwareRenderDevice device(w, h, 1);
  device.Clear(Color::Black());
  for (size_t i = 0; i < values.size(); ++i)
    device.FillRect(Rect{static_cast<float>(i % w), static_cast<float>(i / w), 1, 1},
                    Color{values[i], 0, 0, 1});
  Image img = device.ReadPixels();
  for (size_t i = 0; i < values.size(); ++i) {
    const float v = values[i];
    const float clamped = v == v ? std::clamp(v, 0.f, 1.f) : 0.f;
    const long expected = std::lround(clamped * 255.f);
    ASSERT_EQ(img.At(static_cast<int>(i % w), static_cast<int>(i / w)).r, expected)
        << "channel " << v;
  }
}

TEST(SoftwareRenderDeviceTest, PresentHandsTheFrameOverAndResizeStartsAFreshOne) {
  SoftwareRenderDevice device(16, 8, 1);
  int calls = 0;
  uint32_t seen = 0;
  device.SetPresenter([&](const uint32_t* pixels, int w, int h) {
    ++calls;
    EXPECT_EQ(w * h, device.OutputSize().x * device.OutputSize().y);
    seen = pixels[static_cast<size_t>(w) * h - 1];
  });
  device.Clear(Color::Rgba8(1, 2, 3));
  device.Present();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 0xff030201u);
  device.Resize(30, 20);
  EXPECT_EQ(device.OutputSize(), (Vector2Int{30, 20}));
  device.FillRect({25, 15, 10, 10},
                  Color::Rgba8(9, 9, 9));  // the full-size clip follows the new size
  device.Present();
  EXPECT_EQ(seen, 0xff090909u);
}

TEST(SoftwareRenderDeviceTest, AFrameRecordedAsTheLastIsNotDrawnAgainButAnyChangeIs) {
  // A paused game records the same frame over and over; it is not drawn or
  // presented again. Whatever would change a pixel must still be drawn:
  // a moved or recoloured quad, a new texture body under the same id, a new
  // clip, and a frame that does not cover the screen (it blends over itself).
  SoftwareRenderDevice device(40, 20, 2);
  int presented = 0;
  device.SetPresenter([&](const uint32_t*, int, int) { ++presented; });
  const TextureId id = device.CreateTexture(Image(2, 2, kRed));
  struct Frame {
    const char* what;
    float x = 0;
    Color color = Color::White();
    bool clip = false;
    bool clear = true;
    bool newBody = false;
    bool repeats = false;
  };
  const Frame frames[] = {
      {"the first frame"},
      {"the same frame", 0, Color::White(), false, true, false, true},
      {"and again", 0, Color::White(), false, true, false, true},
      {"a moved quad", 10},
      {"a recoloured quad", 10, Color{1, 1, 1, 0.5f}},
      {"the same", 10, Color{1, 1, 1, 0.5f}, false, true, false, true},
      {"a new texture body", 10, Color{1, 1, 1, 0.5f}, false, true, true},
      {"a clip", 10, Color{1, 1, 1, 0.5f}, true},
      {"the same clip", 10, Color{1, 1, 1, 0.5f}, true, true, false, true},
      {"no clear: blends over the last", 10, Color{1, 1, 1, 0.5f}, true, false},
      {"no clear again", 10, Color{1, 1, 1, 0.5f}, true, false},
  };
  uint64_t repeated = 0;
  Image last;
  for (const Frame& f : frames) {
    if (f.newBody) device.UpdateTexture(id, Image(2, 2, kGreen));
    if (f.clear) device.Clear(Color::Rgba8(0, 0, 0));
    if (f.clip) device.SetClip(Rect{0, 0, 15, 20});
    Quad q;
    q.src = {0, 0, 2, 2};
    q.dst = {f.x, 0, 10, 10};
    q.color = f.color;
    device.DrawQuads(id, &q, 1);
    device.SetClip(std::nullopt);
    const int before = presented;
    device.Present();
    if (f.repeats) ++repeated;
    EXPECT_EQ(device.RepeatedFrames(), repeated) << f.what;
    EXPECT_EQ(presented - before, f.repeats ? 0 : 1) << f.what;
    Image now = device.ReadPixels();
    if (f.repeats) {
      EXPECT_TRUE(now.pixels == last.pixels) << f.what;
    }
    last = now;
  }
  // Half the new body's green over black is 100; each frame without a clear
  // blends half of it again: 150, then 175.
  EXPECT_NEAR(last.At(12, 5).g, 175, 1) << "blended over itself twice";
  EXPECT_EQ(last.At(17, 5), (Rgba8{0, 0, 0, 255})) << "outside the clip";
}

}  // namespace
}  // namespace dr
