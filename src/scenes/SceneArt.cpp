#include "scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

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
  // The far horizon: pale blue ranges that stay low in view as the rig
  // climbs (SkyView), so the sky always has a ground under it.
  dr::SpriteAtlas::Paint(
      "far_hills", 64, 32,
      [](int x, int y) {
        const float h = 16 + 7 * std::sin(x * 0.11f + 0.4f) + 4 * std::sin(x * 0.29f + 2.f) +
                        2 * std::sin(x * 0.71f);
        if (31 - y > h) return Rgba8{0, 0, 0, 0};
        const bool snow = 31 - y > h - 2 && h > 21;
        if (snow) return Rgba8{236, 242, 250, 255};
        return Mix(Rgba8{128, 160, 200, 255}, Rgba8{150, 184, 214, 255}, y / 31.f);
      },
      {0.f, 0.f}, 16.f);
  dr::SpriteAtlas::Paint(
      "far_haze", 4, 4,
      [](int, int) {
        return Rgba8{150, 184, 214, 255};
      },
      {0.f, 1.f}, 16.f);
  // A cloud: soft white puffs with a shaded underside.
  dr::SpriteAtlas::Paint(
      "cloud", 32, 12,
      [](int x, int y) {
        float best = 0;
        for (auto [cx, cy, r] : {std::tuple{8.f, 7.f, 4.5f}, std::tuple{15.f, 5.f, 5.5f},
                                 std::tuple{23.f, 7.f, 4.5f}, std::tuple{16.f, 8.5f, 3.5f}}) {
          const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
          best = std::max(best, 1 - std::sqrt(dx * dx + dy * dy) / r);
        }
        if (best <= 0 || y > 10) return Rgba8{0, 0, 0, 0};
        const Rgba8 c = y > 7 ? Rgba8{210, 222, 238, 255} : Rgba8{250, 252, 255, 255};
        return dr::WithCoverage(c, std::min(1.f, best * 4));
      },
      {0.5f, 0.5f}, 16.f);
  // The way home: a blue core over an arrow pointing down, outlined in white.
  dr::SpriteAtlas::Paint(
      "base_marker", 16, 16,
      [](int x, int y) {
        const float cx = x + 0.5f - 8.f;
        auto arrow = [](float ax, int ay) {
          if (ay >= 8 && ay <= 10) return std::fabs(ax) <= 2.f;
          if (ay >= 11 && ay <= 15) return std::fabs(ax) <= 15 - ay + 0.f;
          return false;
        };
        auto core = [](float ax, int ay) {
          return ay <= 6 && std::fabs(ax) + std::fabs(ay - 3.5f) <= 3.6f;
        };
        if (core(cx, y))
          return std::fabs(cx) + std::fabs(y - 3.f) < 1.5f ? Rgba8{200, 240, 255, 255}
                                                           : Rgba8{60, 150, 240, 255};
        if (arrow(cx, y)) return Rgba8{255, 170, 40, 255};
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
          if (core(cx + dx, y + dy) || arrow(cx + dx, y + dy)) return Rgba8{255, 255, 255, 255};
        return Rgba8{0, 0, 0, 0};
      },
      {0.5f, 0.5f}, 16.f);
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
