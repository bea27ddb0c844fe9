/*
 * Paints a rounded square panel pixel by pixel and adds it to the sprite atlas. Paint takes each
 * pixel centre's signed distance from the outline and derives the edge coverage, rim and glow from
 * it, over a vertical gradient. Add goes through the active ArtCache when there is one, otherwise
 * it paints directly.
 */
#include "engine/render/PanelPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/ArtCache.h"
#include "engine/render/ColorMix.h"
#include "engine/render/SpriteAtlas.h"

namespace dr {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

// Negative inside, zero on the outline, positive outside. With size 16 and radius 4, the centre
// gives -8 and the corner (0, 0) about 1.66.
float PanelPainter::Distance(float px, float py, float size, float radius) {
  const float half = size / 2;
  const float qx = std::fabs(px - half) - (half - radius);
  const float qy = std::fabs(py - half) - (half - radius);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
         radius;
}

Image PanelPainter::Paint(const PanelStyle& s) {
  const int size = std::max(s.size, 1);
  Image img(size, size);
  // At least 1, so a one-pixel panel does not divide by zero.
  const float last = static_cast<float>(std::max(size - 1, 1));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = Distance(x + 0.5f, y + 0.5f, static_cast<float>(size), s.radius);
      // Coverage falls from 1 at d = -0.5 through one half on the outline to 0 at d = 0.5.
      const float edge = Clamp01(0.5f - d);
      if (edge <= 0) continue;
      const float t = y / last;
      Rgba8 fill = Mix(s.top, s.bottom, t);
      if (s.sheen > 0 && t < s.sheenDepth) {
        const float amount = s.sheenFades ? s.sheen * (s.sheenDepth - t) / s.sheenDepth : s.sheen;
        fill = Mix(fill, Rgba8{255, 255, 255, fill.a}, amount);
      }
      // The rim blends in over one pixel around depth rim: with rim 1, the weight is 0 at d = -1.5
      // and 1 at d = -0.5.
      Rgba8 c = Mix(fill, s.rimColor, d + s.rim + 0.5f);
      if (s.glow.a > 0) {
        // Peaks 1.5 pixels inside the rim depth and fades out one pixel to either side.
        const float g = Clamp01(1.f - std::fabs(d + s.rim + 1.5f));
        c = Mix(c, s.glow, g * s.glow.a / 255.f);
        // Mix blends alpha as well, so a faint glow colour would otherwise make the fill more
        // transparent.
        c.a = std::max(c.a, fill.a);
      }
      img.At(x, y) = WithCoverage(c, edge);
    }
  return img;
}

float PanelPainter::Border(const PanelStyle& style) {
  return style.border > 0 ? style.border : std::ceil(style.radius + 2);
}

const Sprite* PanelPainter::Add(const std::string& name, const PanelStyle& style) {
  const float b = Border(style);
  const int size = std::max(style.size, 1);
  ArtCache* cache = ArtCache::Active();
  Image image = cache ? cache->Get(name, size, size, [&] { return Paint(style); }) : Paint(style);
  return SpriteAtlas::Add(name, std::move(image), {0.5f, 0.5f}, 16.f, {b, b, b, b});
}

}  // namespace dr
