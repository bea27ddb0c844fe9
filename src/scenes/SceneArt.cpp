#include "scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/ColorMix.h"
#include "engine/render/SpriteAtlas.h"

namespace {
using dr::Mix;
using dr::Rgba8;

uint32_t Hash(int x, int y, int s) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               s * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
void PaintSky() {
  // A tall gradient strip, stretched across the view behind the surface.
  dr::SpriteAtlas::Paint(
      "sky", 4, 128,
      [](int, int y) {
        float t = y / 127.f;
        return Mix(Rgba8{70, 140, 220, 255}, Rgba8{190, 225, 250, 255}, t);
      },
      {0.5f, 0.f}, 16.f);
  // Distant hills: a soft silhouette over the horizon.
  dr::SpriteAtlas::Paint(
      "hills", 64, 24,
      [](int x, int y) {
        float h = 10 + 6 * std::sin(x * 0.19f) + 4 * std::sin(x * 0.07f + 1.3f);
        if (23 - y > h) return Rgba8{0, 0, 0, 0};
        return Mix(Rgba8{92, 150, 110, 255}, Rgba8{70, 120, 90, 255}, y / 23.f);
      },
      {0.f, 0.f}, 16.f);
}

void PaintSurface() {
  // The base's ground: grass over packed earth, one world tile.
  dr::SpriteAtlas::Paint("land_top", 16, 16, [](int x, int y) {
    uint32_t h = Hash(x, y, 11);
    if (y < 3 || (y == 3 && h % 3 == 0)) return Rgba8{86, 170, 70, 255};
    if (y == 4 && h % 2) return Rgba8{60, 130, 50, 255};
    Rgba8 earth{140, 98, 62, 255};
    if (h % 11 == 0) return Rgba8{112, 80, 52, 255};
    if (h % 17 == 0) return Rgba8{126, 120, 110, 255};
    return earth;
  });
  // Grass tufts drawn along the open surface above the ground.
  dr::SpriteAtlas::Paint("grass_edge", 16, 4,
                         [](int x, int y) {
                           uint32_t h = Hash(x, 0, 5);
                           int height = 1 + static_cast<int>(h % 4);
                           return (3 - y) < height ? Rgba8{96, 182, 76, 255} : Rgba8{0, 0, 0, 0};
                         },
                         {0.f, 0.f});
}

}  // namespace

void SceneArt::Paint() {
  PaintSky();
  PaintSurface();
}
