/*
 * Paints the art of the message widgets in code: five rounded panels and buttons described by
 * size, rim and colours, and one warning icon computed pixel by pixel. Paint is the single entry
 * point; it hands the panels to PanelPainter and then draws the icon straight into the sprite
 * atlas, so it belongs before the atlas is built.
 */
#include "hud/MessageArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ColorMix.h"
#include "engine/render/Image.h"
#include "engine/render/PanelPainter.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Mix;
using dr::Rgba8;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// An orange warning triangle with a dark "!", anti-aliased like the panels,
// painted at the size it is shown (52 canvas units) so it stays sharp.
void PaintWarnIcon() {
  constexpr int kSize = 52;
  // One grid unit is 1.3 output pixels. Dividing by k takes a pixel to the grid, and multiplying
  // takes a distance back.
  constexpr float k = kSize / 40.f;  // the shape is laid out on a 40 px grid
  const Rgba8 body{255, 170, 40, 255}, edge{255, 230, 150, 255}, mark{60, 16, 8, 255};
  auto triangle = [](float px, float py) {
    // Apex at the top centre, base along the bottom; distance to the nearest side.
    const float ax = 20, ay = 3, bx = 38, by = 36, cx = 2, cy = 36;
    // Signed distance from the point to the line through one side, negative on the inner side. The
    // sign depends on the corners being passed in order apex, bottom right, bottom left; reversing
    // them would turn the shape inside out.
    auto side = [&](float x0, float y0, float x1, float y1) {
      float nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
      return ((px - x0) * nx + (py - y0) * ny) / len;
    };
    // The largest of the three distances is negative only when the point is inside all three
    // sides. At (20, 25) the base gives -11 and the slanted sides about -10.5, so the result is
    // -10.5.
    return std::max({side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)});
  };
  dr::SpriteAtlas::Paint(MessageArt::kWarnIcon, kSize, kSize, [&](int x, int y) -> Rgba8 {
    // Samples at the pixel's centre, hence the half, which keeps the icon symmetric about the
    // grid's x of 20.
    float px = (x + 0.5f) / k, py = (y + 0.5f) / k;
    float d = triangle(px, py) * k;  // in output pixels, for a one-pixel soft edge
    // Full at half a pixel inside the edge, 0.5 on it and zero half a pixel outside.
    float cover = Clamp01(0.5f - d);
    if (cover <= 0) return {};
    // Blends from body to rim between 3 and 2 pixels inside the edge, so the light rim is about
    // two pixels wide.
    Rgba8 c = Mix(body, edge, Clamp01(d + 3.f));
    bool bar = std::fabs(px - 20) < 2.4f && py > 13 && py < 27;
    bool dot = std::hypot(px - 20, py - 31.5f) < 2.5f;
    // The mark replaces the colour but not the coverage, so it cannot spill past the triangle.
    if (bar || dot) c = mark;
    return dr::WithCoverage(c, cover);
  });
}

}  // namespace

// In each panel the top colour is lighter than the bottom one. Twice the radius stays below the
// size, which leaves a straight stretch between the corners: 20 of 48 pixels at radius 14, 24 of
// 64 for the dialog and 16 of 48 for the two buttons.
void MessageArt::Paint() {
  dr::PanelPainter::Add(kTipPanel, {.size = 48,
                                    .radius = 14,
                                    .rim = 2.5f,
                                    .top = {34, 42, 60, 225},
                                    .bottom = {16, 20, 32, 225},
                                    .rimColor = {205, 218, 240, 240},
                                    .glow = {255, 255, 255, 50}});
  dr::PanelPainter::Add(kWarnPanel, {.size = 48,
                                     .radius = 14,
                                     .rim = 3.f,
                                     .top = {120, 26, 12, 235},
                                     .bottom = {70, 12, 6, 235},
                                     .rimColor = {255, 150, 40, 255},
                                     .glow = {255, 220, 120, 90}});
  // Fully opaque, unlike the tip and warning panels, so the scene behind does not show through the
  // dialog's text.
  dr::PanelPainter::Add(kDialogPanel, {.size = 64,
                                       .radius = 20,
                                       .rim = 3.f,
                                       .top = {36, 46, 68, 255},
                                       .bottom = {18, 22, 36, 255},
                                       .rimColor = {215, 225, 245, 255},
                                       .glow = {255, 255, 255, 60}});
  dr::PanelPainter::Add(kYesButton, {.size = 48,
                                     .radius = 16,
                                     .rim = 3.f,
                                     .top = {110, 205, 110, 255},
                                     .bottom = {46, 140, 62, 255},
                                     .rimColor = {205, 255, 200, 255},
                                     .glow = {255, 255, 255, 90}});
  dr::PanelPainter::Add(kNoButton, {.size = 48,
                                    .radius = 16,
                                    .rim = 3.f,
                                    .top = {128, 138, 160, 255},
                                    .bottom = {74, 82, 102, 255},
                                    .rimColor = {220, 226, 240, 255},
                                    .glow = {255, 255, 255, 70}});
  PaintWarnIcon();
}
