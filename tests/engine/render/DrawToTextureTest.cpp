// Drawing into a texture apart from the frame: the picture is what the same
// calls would draw on a transparent frame, and the frame being recorded around
// it is left as it was.
#include <gtest/gtest.h>

#include "engine/render/SoftwareRenderDevice.h"

namespace dr {
namespace {

Image Pattern(int w, int h, uint8_t alpha) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.At(x, y) = Rgba8{static_cast<uint8_t>(x * 41), static_cast<uint8_t>(y * 59),
                           static_cast<uint8_t>((x + y) * 13), alpha};
  return img;
}

Quad QuadOf(Rect src, Rect dst, Color color = Color::White()) {
  Quad q;
  q.src = src;
  q.dst = dst;
  q.color = color;
  return q;
}

struct Scene {
  SoftwareRenderDevice device{70, 40, 3};
  TextureId solid = device.CreateTexture(Pattern(6, 6, 255));
  TextureId glass = device.CreateTexture(Pattern(6, 6, 140));
  /// The picture's calls: a tinted backdrop over all, or only part of it.
  void Layers(bool fullBackdrop) {
    const Quad back =
        QuadOf({0, 0, 6, 6}, {0, 0, fullBackdrop ? 70.f : 50.f, 40}, Color{0.6f, 0.5f, 0.9f, 1});
    device.DrawQuads(solid, &back, 1);
    const Quad top = QuadOf({1, 1, 4, 4}, {8.5f, 5.2f, 33, 21});
    device.DrawQuads(glass, &top, 1);
    device.SetClip(Rect{0, 0, 30, 40});
    const Quad clipped = QuadOf({0, 0, 6, 6}, {20, 20, 30, 15});
    device.DrawQuads(glass, &clipped, 1);
  }
  /// The frame around it: a clear and a quad before, a quad after.
  void Before() {
    device.Clear(Color::Rgba8(200, 20, 90));
    const Quad q = QuadOf({0, 0, 6, 6}, {40, 4, 25, 30});
    device.DrawQuads(glass, &q, 1);
  }
  void After() {
    const Quad q = QuadOf({0, 0, 6, 6}, {2, 28, 40, 10});
    device.DrawQuads(glass, &q, 1);
  }
  Image Texels(TextureId id) {
    // Read back by drawing the texture unscaled over a cleared frame.
    device.Clear(Color{0, 0, 0, 0});
    const Quad q = QuadOf({0, 0, 70, 40}, {0, 0, 70, 40});
    device.DrawQuads(id, &q, 1);
    return device.ReadPixels();
  }
};

TEST(DrawToTextureTest, ThePictureIsTheLayersOnATransparentFrame) {
  for (bool full : {true, false}) {
    Scene direct;
    direct.device.Clear(Color{0, 0, 0, 0});
    direct.Layers(full);
    const Image want = direct.device.ReadPixels();

    Scene apart;
    bool opaque = true;
    const TextureId id = apart.device.DrawToTexture([&] { apart.Layers(full); }, opaque);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(opaque, full) << "opaque exactly when the backdrop covers the frame";
    // Blending the picture over a transparent frame keeps its texels as they are.
    EXPECT_TRUE(apart.Texels(id).pixels == want.pixels) << (full ? "full" : "partial");
    EXPECT_NE(apart.device.TextureVersion(id), 0u);
  }
}

TEST(DrawToTextureTest, TheFrameRecordedAroundItIsUntouched) {
  Scene plain;
  plain.Before();
  plain.After();
  const Image want = plain.device.ReadPixels();

  Scene apart;
  apart.Before();
  bool opaque = false;
  // The picture also replaces a texture the waiting frame still draws with.
  apart.device.DrawToTexture(
      [&] {
        apart.Layers(true);
        apart.device.UpdateTexture(apart.glass, Pattern(6, 6, 255));
      },
      opaque);
  apart.device.UpdateTexture(apart.glass, Pattern(6, 6, 140));
  apart.After();
  EXPECT_TRUE(apart.device.ReadPixels().pixels == want.pixels);
}

TEST(DrawToTextureTest, AnUpdateGivesATextureANewVersion) {
  Scene s;
  const uint64_t before = s.device.TextureVersion(s.glass);
  s.device.UpdateTexture(s.glass, Pattern(6, 6, 90));
  EXPECT_NE(s.device.TextureVersion(s.glass), before);
  EXPECT_NE(s.device.TextureVersion(s.glass), s.device.TextureVersion(s.solid));
  EXPECT_EQ(s.device.TextureVersion(999), 0u);
}

}  // namespace
}  // namespace dr
