/*
 * Draws Chinese text into images through SDL and sends an image through a PNG file and back. Every
 * rasterizer test builds its own SdlTextRasterizer, so the call counts start fresh, and looks at
 * Ok() before it relies on the drawing. Rasterize yields the picture and Measure the size of the
 * same text, so the tests hold the two against each other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Image.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace dr {
namespace {

// Counts pixels with alpha above 128, so the faint edges of smoothed glyphs do not count as ink.
// An empty image gives 0.
int Inked(const Image& img) {
  int n = 0;
  for (const Rgba8& p : img.pixels) n += p.a > 128;
  return n;
}

TEST(SdlTextRasterizer, DrawsChineseGlyphsAndCountsCalls) {
  SdlTextRasterizer text;
  ASSERT_TRUE(text.Ok()) << text.Error();
  Image img = text.Rasterize("深钻", 24);
  ASSERT_FALSE(img.Empty());
  EXPECT_GT(img.width, 30);  // two full-width glyphs
  EXPECT_GT(Inked(img), 50);
  for (const Rgba8& p : img.pixels)
    if (p.a > 0) {
      ASSERT_EQ(p.r, 255);  // white glyphs, tinted by the quad colour
    }
  Vector2 size = text.Measure("深钻", 24);
  EXPECT_EQ(size.x, img.width);
  // A bigger size gives bigger glyphs; a second line makes it taller.
  EXPECT_GT(text.Rasterize("深钻", 48).height, img.height);
  EXPECT_GT(text.Rasterize("深\n钻", 24).height, img.height);
  EXPECT_GT(text.Measure("深\n钻", 24).y, size.y);
  EXPECT_TRUE(text.Rasterize("", 24).Empty());
  // The four are the Rasterize calls at 24, at 48, with two lines and with the empty text. The
  // Measure calls are not counted.
  EXPECT_EQ(text.RasterizeCalls(), 4);
}

TEST(SdlTextRasterizer, ATextDrawnAgainIsTheSamePictureAndStillCounted) {
  SdlTextRasterizer text;
  ASSERT_TRUE(text.Ok()) << text.Error();
  const Image first = text.Rasterize("深钻", 30);
  const Vector2 size = text.Measure("深钻", 30);
  EXPECT_EQ(text.Rasterize("深钻", 30).pixels, first.pixels);
  EXPECT_EQ(text.Measure("深钻", 30).x, size.x);
  // Two Rasterize and two Measure calls were made: a repeated picture still counts, a measurement
  // does not.
  EXPECT_EQ(text.RasterizeCalls(), 2);
  // Kept pictures are told apart by size and text.
  EXPECT_GT(text.Rasterize("深钻", 31).width, first.width);
  EXPECT_GT(text.Measure("深钻", 31).x, size.x);
  // The same two glyphs in the other order at the same size, so only the order of the text can
  // tell them apart.
  EXPECT_NE(text.Rasterize("钻深", 30).pixels, first.pixels);
}

TEST(SdlTextRasterizer, BadFontPathIsReported) {
  SdlTextRasterizer text("/nonexistent/font.ttf");
  EXPECT_FALSE(text.Ok());
  EXPECT_NE(text.Error().find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_TRUE(text.Rasterize("深钻", 24).Empty());
}

TEST(SdlPng, SavesAndLoadsTheSamePixels) {
  Image img(3, 2);
  img.At(0, 0) = {255, 0, 0, 255};
  img.At(2, 1) = {10, 20, 30, 128};
  // The process id in the name keeps test runs going on at the same time from writing the same
  // file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("deeprig_png_test-" + std::to_string(::getpid()) + ".png"))
                         .string();
  std::string error;
  ASSERT_TRUE(SavePng(img, path, &error)) << error;
  Image back;
  ASSERT_TRUE(LoadPng(path, back, &error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.pixels, img.pixels);
  std::remove(path.c_str());
  EXPECT_FALSE(SavePng(img, "/nonexistent/dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
  // An image without pixels is refused although the path itself is writable.
  EXPECT_FALSE(SavePng(Image(), path, &error));
}

}  // namespace
}  // namespace dr
