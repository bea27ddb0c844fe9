#include "engine/render/ColorMix.h"

#include <algorithm>
#include <cmath>

namespace dr {

namespace {
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f))); }
}  // namespace

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  // NaN counts as 0, so a bad weight gives the first colour rather than noise.
  t = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
  auto ch = [t](uint8_t x, uint8_t y) { return Channel(x + (static_cast<float>(y) - x) * t); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

Rgba8 Shade(Rgba8 c, float f) {
  auto ch = [f](uint8_t v) { return Channel(v * f); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Rgba8 WithCoverage(Rgba8 c, float coverage) {
  coverage = std::isnan(coverage) ? 0.f : std::clamp(coverage, 0.f, 1.f);
  c.a = Channel(c.a * coverage);
  return c;
}

}  // namespace dr
