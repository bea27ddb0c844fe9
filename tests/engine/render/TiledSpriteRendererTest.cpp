// The wallpaper renderer behind dug tunnels: its repeats must meet without a
// bare pixel column (the backdrop's dark clear colour showing through as a
// thin line) at any camera position and scale.
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/TiledSpriteRenderer.h"

namespace dr {
namespace {

constexpr Rgba8 kWall{90, 60, 40, 255};

class TiledSpriteRendererTest : public RenderFixture {
 protected:
  /// A wall of 1-unit repeats over [30, 60] x [-40, -30], drawn by a camera
  /// `rows` pixels tall showing two world units (so rows / 2 pixels a unit).
  void Build(int rows) {
    device = std::make_unique<SoftwareRenderDevice>(rows, rows);
    Graphics::SetDevice(device.get());
    AddSolid("wall", 16, 16, kWall);
    SpriteAtlas::Build(*device);
    camera->orthographicSize = 1;
    GameObject* go = GameObject::Create("Wall");
    go->transform()->localPosition = {45, -35, 0};
    auto* wall = go->AddComponent<TiledSpriteRenderer>();
    wall->sprite = SpriteAtlas::Get("wall");
    wall->size = {30, 10};
    wall->scrollFactor = 0;
  }

  /// Pixel columns of the middle row the wall leaves bare.
  int BareColumns(float cameraX) {
    camera->transform()->localPosition = {cameraX, -35.2f, -10};
    RenderSystem::Get().DrawFrame(*device);
    const Image img = device->ReadPixels();
    int bare = 0;
    for (int x = 0; x < img.width; ++x) bare += img.At(x, img.height / 2) != kWall;
    return bare;
  }
};

TEST_F(TiledSpriteRendererTest, RepeatsMeetWithoutABareColumnAtAnyCameraPosition) {
  // 45 and 67.5 px a unit: a 1280 x 720 and a 1920 x 1080 window.
  for (int rows : {90, 135}) {
    Build(rows);
    const float ppu = rows / 2.f;
    int bare = 0;
    // Camera positions that put a repeat's edge on a pixel centre, give or
    // take the last bits of a float: there rounding decides on which side
    // each of the two neighbours puts it.
    for (int edge = 40; edge < 43 && bare == 0; ++edge)
      for (int k = 0; k < rows && bare == 0; ++k) {
        const float exact = edge - (k + 0.5f - rows / 2.f) / ppu;
        float x = exact;
        for (int ulp = 0; ulp < 8; ++ulp) x = std::nextafter(x, 0.f);
        for (int ulp = 0; ulp < 16 && bare == 0; ++ulp, x = std::nextafter(x, 100.f))
          if (int n = BareColumns(x)) {
            bare += n;
            ADD_FAILURE() << n << " bare columns at " << ppu << " px a unit, camera x " << x;
          }
      }
  }
}

}  // namespace
}  // namespace dr
