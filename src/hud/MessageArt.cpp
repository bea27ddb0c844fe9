#include "hud/MessageArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Rgba8;

struct PanelStyle {
  int size;           ///< square image, pixels
  float radius;       ///< corner radius
  float border;       ///< width of the rim
  Rgba8 top, bottom;  ///< fill, as a vertical gradient
  Rgba8 rim;          ///< the light border
  Rgba8 glow;         ///< a thin inner line just inside the rim (alpha 0: none)
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

/// Signed distance from pixel centre (x, y) to a rounded square of side `size`
/// (negative inside).
float RoundedDistance(int x, int y, int size, float radius) {
  float px = x + 0.5f, py = y + 0.5f, half = size / 2.f;
  float qx = std::fabs(px - half) - (half - radius);
  float qy = std::fabs(py - half) - (half - radius);
  float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Fill, rim and outer edge are blended by their pixel coverage, so the
// corners stay smooth however far the panel is stretched.
dr::Image PaintPanel(const PanelStyle& s) {
  dr::Image img(s.size, s.size);
  for (int y = 0; y < s.size; ++y)
    for (int x = 0; x < s.size; ++x) {
      float d = RoundedDistance(x, y, s.size, s.radius);
      float edge = Clamp01(0.5f - d);
      if (edge <= 0) continue;
      Rgba8 fill = Mix(s.top, s.bottom, static_cast<float>(y) / (s.size - 1));
      float rimAmount = Clamp01(d + s.border + 0.5f);
      Rgba8 c = Mix(fill, s.rim, rimAmount);
      if (s.glow.a > 0) {
        float g = Clamp01(1.f - std::fabs(d + s.border + 1.5f));
        c = Mix(c, s.glow, g * s.glow.a / 255.f);
        c.a = std::max(c.a, fill.a);
      }
      c.a = static_cast<uint8_t>(std::lround(c.a * edge));
      img.At(x, y) = c;
    }
  return img;
}

void AddPanel(const std::string& name, const PanelStyle& s) {
  float b = std::ceil(s.radius + 2);
  dr::SpriteAtlas::Add(name, PaintPanel(s), {0.5f, 0.5f}, 16.f, {b, b, b, b});
}

// An orange warning triangle with a dark "!", anti-aliased like the panels,
// painted at the size it is shown (52 canvas units) so it stays sharp.
void PaintWarnIcon() {
  constexpr int kSize = 52;
  constexpr float k = kSize / 40.f;  // the shape is laid out on a 40 px grid
  const Rgba8 body{255, 170, 40, 255}, edge{255, 230, 150, 255}, mark{60, 16, 8, 255};
  auto triangle = [](float px, float py) {
    // Apex at the top centre, base along the bottom; distance to the nearest side.
    const float ax = 20, ay = 3, bx = 38, by = 36, cx = 2, cy = 36;
    auto side = [&](float x0, float y0, float x1, float y1) {
      float nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
      return ((px - x0) * nx + (py - y0) * ny) / len;
    };
    return std::max({side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)});
  };
  dr::SpriteAtlas::Paint(MessageArt::kWarnIcon, kSize, kSize, [&](int x, int y) -> Rgba8 {
    float px = (x + 0.5f) / k, py = (y + 0.5f) / k;
    float d = triangle(px, py) * k;  // in output pixels, for a one-pixel soft edge
    float cover = Clamp01(0.5f - d);
    if (cover <= 0) return {};
    Rgba8 c = Mix(body, edge, Clamp01(d + 3.f));
    bool bar = std::fabs(px - 20) < 2.4f && py > 13 && py < 27;
    bool dot = std::hypot(px - 20, py - 31.5f) < 2.5f;
    if (bar || dot) c = mark;
    c.a = static_cast<uint8_t>(std::lround(c.a * cover));
    return c;
  });
}

}  // namespace

void MessageArt::Paint() {
  AddPanel(kTipPanel, {48,
                       14,
                       2.5f,
                       {34, 42, 60, 225},
                       {16, 20, 32, 225},
                       {205, 218, 240, 240},
                       {255, 255, 255, 50}});
  AddPanel(kWarnPanel, {48,
                        14,
                        3.f,
                        {120, 26, 12, 235},
                        {70, 12, 6, 235},
                        {255, 150, 40, 255},
                        {255, 220, 120, 90}});
  AddPanel(kDialogPanel, {64,
                          20,
                          3.f,
                          {36, 46, 68, 255},
                          {18, 22, 36, 255},
                          {215, 225, 245, 255},
                          {255, 255, 255, 60}});
  AddPanel(kYesButton, {48,
                        16,
                        3.f,
                        {110, 205, 110, 255},
                        {46, 140, 62, 255},
                        {205, 255, 200, 255},
                        {255, 255, 255, 90}});
  AddPanel(kNoButton, {48,
                       16,
                       3.f,
                       {128, 138, 160, 255},
                       {74, 82, 102, 255},
                       {220, 226, 240, 255},
                       {255, 255, 255, 70}});
  PaintWarnIcon();
}
