// The canvas on the real SDL offscreen device with the game's CJK font: a
// Chinese label leaves lit pixels inside its rectangle and nowhere else.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "UiTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Text.h"

namespace dr::test {
namespace {

int LitPixels(const Image& img, const Rect& r) {
  int lit = 0;
  for (int y = std::max(0, static_cast<int>(r.y));
       y < std::min(img.height, static_cast<int>(r.y + r.h)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x));
         x < std::min(img.width, static_cast<int>(r.x + r.w)); ++x)
      if (img.At(x, y).r > 100) ++lit;
  return lit;
}

class Screenshot : public UiTest {};

TEST_F(Screenshot, ChineseLabelIsDrawnInsideItsRect) {
  auto device = std::make_unique<SoftwareRenderDevice>(1280, 720);
  ASSERT_TRUE(device);
  // The game's font by its Debian path when it is there: the font lookup
  // itself is the text rasterizer's business (and fontconfig keeps memory
  // the leak checker reports).
  std::string font = std::filesystem::exists(SdlTextRasterizer::kFallbackPath)
                         ? SdlTextRasterizer::kFallbackPath
                         : "";
  SdlTextRasterizer raster(font);
  ASSERT_TRUE(raster.Ok()) << raster.Error();
  Graphics::SetDevice(device.get());
  Graphics::SetText(&raster);

  ui::Canvas* canvas = MakeCanvas();
  GameObject* label = Box("Title", canvas, {0, 0}, {200, 150}, {400, 80});
  auto* text = label->AddComponent<ui::Text>();
  text->SetText("基本属性");
  text->SetFontSize(48);
  text->color = {1, 0.9f, 0.2f, 1};

  RenderSystem::Get().clearColor = Color::Black();
  RenderSystem::Get().SetPresent(false);  // read the frame before it is shown
  Frame();
  Image shot = device->ReadPixels();
  RenderSystem::Get().SetPresent(true);
  ASSERT_EQ(shot.width, 1280);
  if (const char* out = std::getenv("DEEPRIG_UI_SHOT")) {  // for a look by eye
    FILE* f = std::fopen(out, "wb");
    std::fprintf(f, "P6 %d %d 255\n", shot.width, shot.height);
    for (const Rgba8& p : shot.pixels) std::fwrite(&p, 1, 3, f);
    std::fclose(f);
  }

  Rect inside{200, 150, 400, 80};
  // Four glyphs of a 48 px CJK font light a good share of their boxes.
  EXPECT_GT(LitPixels(shot, inside), 400);
  EXPECT_EQ(LitPixels(shot, {0, 0, 1280, 150}), 0);
  EXPECT_EQ(LitPixels(shot, {0, 230, 1280, 490}), 0);
  EXPECT_EQ(raster.RasterizeCalls(), 1);

  // The next frame reuses the texture.
  text->SetText("基本属性");
  Frame();
  EXPECT_EQ(raster.RasterizeCalls(), 1);
  Engine::Get().Reset();  // texts free their textures while the device is still there
  EXPECT_EQ(device->TextureCount(), 0u);
  Graphics::SetDevice(nullptr);
  Graphics::SetText(nullptr);
}

}  // namespace
}  // namespace dr::test
