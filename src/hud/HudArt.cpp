#include "hud/HudArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/ColorMix.h"
#include "engine/render/Image.h"
#include "engine/render/PanelPainter.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Mix;
using dr::Rgba8;

// Shapes are signed distance functions on a design grid (negative inside);
// painting samples them at pixel centres and blends each layer by its
// coverage, so every edge is anti-aliased at whatever size it is painted.
using Shape = std::function<float(float x, float y)>;

struct Point {
  float x, y;
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Rgba8 WithAlpha(Rgba8 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

/// `src` over `dst` (straight alpha), src weighted by `coverage`.
void Over(Rgba8& dst, Rgba8 src, float coverage) {
  float sa = src.a / 255.f * coverage;
  if (sa <= 0) return;
  float da = dst.a / 255.f;
  float oa = sa + da * (1 - sa);
  auto ch = [&](uint8_t s, uint8_t d) {
    return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  dst = {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b),
         static_cast<uint8_t>(std::lround(oa * 255))};
}

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

/// A box of half size (hw, hh) around (cx, cy) with corner radius r.
Shape Box(float cx, float cy, float hw, float hh, float r) {
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
  };
}

/// A stroke of half width r from a to b with round ends.
Shape Capsule(Point a, Point b, float r) {
  return [=](float x, float y) {
    float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    float h = Clamp01((px * bx + py * by) / (bx * bx + by * by));
    return std::hypot(px - bx * h, py - by * h) - r;
  };
}

/// Any simple polygon: distance to the nearest edge, inside by crossings.
Shape Polygon(std::vector<Point> p) {
  return [p = std::move(p)](float x, float y) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      float ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
      float wx = x - p[i].x, wy = y - p[i].y;
      float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
      best = std::min(best, std::hypot(wx - ex * h, wy - ey * h));
      if ((p[i].y > y) != (p[j].y > y) && x < ex * (y - p[i].y) / ey + p[i].x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Union(Shape a, Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
/// The shape grown by `by` design units (an outline drawn beneath it).
Shape Grow(Shape a, float by) {
  return [=](float x, float y) { return a(x, y) - by; };
}

/// A vertical gradient from `top` at y0 to `bottom` at y1 (design units).
std::function<Rgba8(float, float)> Gradient(Rgba8 top, Rgba8 bottom, float y0, float y1) {
  return [=](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}
std::function<Rgba8(float, float)> Solid(Rgba8 c) {
  return [=](float, float) { return c; };
}

struct Layer {
  Shape shape;
  std::function<Rgba8(float, float)> color;
};

/// Paints rows [y0, y1) of `img` (see PaintLayers).
void PaintRows(dr::Image& img, int y0, int y1, float unit, const std::vector<Layer>& layers) {
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; ++x) {
      float px = (x + 0.5f) * unit, py = (y + 0.5f) * unit;
      Rgba8& out = img.At(x, y);
      for (const Layer& l : layers) {
        float coverage = Clamp01(0.5f - l.shape(px, py) / unit);
        if (coverage > 0) Over(out, l.color(px, py), coverage);
      }
    }
}

/// Paints `layers` bottom first on a `pixels` square image whose side is
/// `grid` design units. The big faces take most of a first start's painting:
/// their rows are shared out between threads (the shapes only read what they
/// captured, and every row is its own).
dr::Image PaintLayers(int pixels, float grid, const std::vector<Layer>& layers) {
  dr::Image img(pixels, pixels);
  const float unit = grid / pixels;  // design units per pixel
  constexpr int kSharedFrom = 128, kBands = 4;
  if (pixels < kSharedFrom) {
    PaintRows(img, 0, pixels, unit, layers);
    return img;
  }
  std::vector<std::future<void>> bands;
  for (int b = 1; b < kBands; ++b)
    bands.push_back(std::async(std::launch::async, PaintRows, std::ref(img), pixels * b / kBands,
                               pixels * (b + 1) / kBands, unit, std::cref(layers)));
  PaintRows(img, 0, pixels / kBands, unit, layers);
  for (auto& band : bands) band.get();
  return img;
}

/// The picture painted from `layers`, or the same picture from the cache.
dr::Image Painted(const std::string& name, int pixels, float grid,
                  const std::vector<Layer>& layers) {
  dr::ArtCache* cache = dr::ArtCache::Active();
  if (!cache) return PaintLayers(pixels, grid, layers);
  return cache->Get(name, pixels, pixels, [&] { return PaintLayers(pixels, grid, layers); });
}

void AddIcon(const std::string& name, std::vector<Layer> layers) {
  dr::SpriteAtlas::Add(name, Painted(name, HudArt::kIconSize, 48, layers));
}

/// The usual icon: a dark outline, the shape with a gradient, and a small shine.
std::vector<Layer> Outlined(Shape shape, Rgba8 light, Rgba8 dark, Rgba8 outline, Point shine) {
  return {{Grow(shape, 2.f), Solid(outline)},
          {shape, Gradient(light, dark, 6, 42)},
          {Intersect(shape, Circle(shine.x, shine.y, 3.2f)), Solid({255, 255, 255, 150})}};
}

// --- the stat icons, on a 48-unit grid ---

void PaintDepth() {
  Shape arrow = Union(Box(24, 23, 4.5f, 10, 1.5f), Polygon({{11, 28}, {37, 28}, {24, 43}}));
  auto layers =
      Outlined(arrow, {170, 220, 255, 255}, {50, 120, 225, 255}, {8, 26, 64, 255}, {22, 17});
  Shape ground = Box(24, 6.5f, 17, 3, 1.5f);
  layers.push_back({Grow(ground, 1.5f), Solid({50, 30, 12, 255})});
  layers.push_back({ground, Gradient({150, 205, 90, 255}, {150, 105, 60, 255}, 4, 9)});
  AddIcon(HudArt::kDepthIcon, std::move(layers));
}

void PaintLife() {
  Shape heart = Union(Union(Circle(16.5f, 18, 9.5f), Circle(31.5f, 18, 9.5f)),
                      Polygon({{7.6f, 21}, {40.4f, 21}, {24, 40}}));
  AddIcon(HudArt::kLifeIcon,
          Outlined(heart, {255, 96, 104, 255}, {180, 20, 40, 255}, {80, 8, 16, 255}, {14, 14}));
}

void PaintFuel() {
  Shape drop = Union(Circle(24, 30, 11), Polygon({{24, 5}, {34.8f, 27}, {13.2f, 27}}));
  AddIcon(HudArt::kFuelIcon,
          Outlined(drop, {255, 214, 90, 255}, {230, 110, 10, 255}, {84, 40, 0, 255}, {19, 27}));
}

void PaintEnergy() {
  Shape bolt = Polygon({{30, 3}, {11, 27}, {22, 27}, {17, 45}, {37, 19}, {26, 19}, {33, 3}});
  AddIcon(HudArt::kEnergyIcon,
          Outlined(bolt, {170, 245, 255, 255}, {30, 150, 235, 255}, {6, 34, 76, 255}, {27, 9}));
}

void PaintGold() {
  Shape coin = Circle(24, 24, 18);
  auto layers =
      Outlined(coin, {255, 232, 110, 255}, {215, 140, 20, 255}, {110, 66, 0, 255}, {16, 15});
  layers.insert(layers.begin() + 2, {Circle(24, 24, 12.5f),
                                     Gradient({225, 160, 30, 255}, {255, 220, 90, 255}, 12, 36)});
  layers.insert(layers.begin() + 3, {Box(24, 24, 3, 7.5f, 1.5f), Solid({255, 246, 190, 255})});
  AddIcon(HudArt::kGoldIcon, std::move(layers));
}

void PaintCargo() {
  Shape crate = Box(24, 26, 18, 15, 3);
  auto layers =
      Outlined(crate, {215, 160, 90, 255}, {150, 95, 40, 255}, {56, 32, 10, 255}, {12, 16});
  const Rgba8 plank{105, 62, 24, 255};
  layers.push_back({Capsule({8, 21}, {40, 21}, 1.3f), Solid(plank)});
  layers.push_back({Capsule({8, 31}, {40, 31}, 1.3f), Solid(plank)});
  layers.push_back({Capsule({12, 38}, {36, 14}, 1.8f), Solid(plank)});
  AddIcon(HudArt::kCargoIcon, std::move(layers));
}

void PaintBase() {
  Shape body = Box(24, 32, 13, 10.5f, 1.5f);
  Shape roof = Polygon({{5, 24}, {24, 6}, {43, 24}});
  std::vector<Layer> layers{
      {Grow(Union(body, roof), 2.f), Solid({48, 24, 14, 255})},
      {body, Gradient({245, 232, 200, 255}, {200, 180, 140, 255}, 22, 42)},
      {roof, Gradient({235, 110, 70, 255}, {170, 50, 30, 255}, 6, 24)},
      {Box(24, 36.5f, 4, 6, 1.2f), Solid({110, 70, 40, 255})},
      {Intersect(roof, Circle(19, 14, 3)), Solid({255, 255, 255, 120})},
  };
  AddIcon(HudArt::kBaseIcon, std::move(layers));
}

// --- buttons and the stick, on a 100-unit grid ---

/// A round face: a light rim, a gradient disc and a soft gloss over its top.
std::vector<Layer> RoundFace(Rgba8 light, Rgba8 dark, Rgba8 rim) {
  return {{Circle(50, 50, 48), Solid(rim)},
          {Circle(50, 50, 44.5f), Gradient(light, dark, 8, 92)},
          {Intersect(Circle(50, 50, 42), Circle(50, 18, 36)), Solid({255, 255, 255, 46})}};
}

void AddRound(const std::string& name, int pixels, const std::vector<Layer>& layers) {
  dr::SpriteAtlas::Add(name, Painted(name, pixels, 100, layers));
}

// The icons sit in the upper part of the face; the caption goes below them.
void PaintFlyButton() {
  auto layers = RoundFace({110, 190, 255, 255}, {24, 80, 190, 255}, {205, 235, 255, 255});
  const Rgba8 white{255, 255, 255, 255};
  for (float y : {36.f, 50.f}) {
    Shape chevron =
        Union(Capsule({35, y + 2}, {50, y - 13}, 4.5f), Capsule({50, y - 13}, {65, y + 2}, 4.5f));
    layers.push_back({Grow(chevron, 1.5f), Solid({10, 40, 110, 150})});
    layers.push_back({chevron, Solid(white)});
  }
  AddRound(HudArt::kFlyButton, HudArt::kButtonSize, layers);
}

void PaintDrillButton() {
  auto layers = RoundFace({255, 186, 80, 255}, {200, 80, 16, 255}, {255, 228, 176, 255});
  Shape bit = Union(Box(50, 16, 7, 5, 1.5f), Polygon({{34, 21}, {66, 21}, {50, 56}}));
  layers.push_back({Grow(bit, 1.5f), Solid({90, 30, 0, 160})});
  layers.push_back({bit, Gradient({255, 255, 255, 255}, {225, 228, 236, 255}, 12, 56)});
  const Rgba8 groove{170, 84, 24, 255};
  layers.push_back({Capsule({39, 30}, {61, 25}, 2), Solid(groove)});
  layers.push_back({Capsule({42, 39}, {58, 35}, 2), Solid(groove)});
  layers.push_back({Capsule({46, 47}, {54, 45}, 1.8f), Solid(groove)});
  AddRound(HudArt::kDrillButton, HudArt::kButtonSize, layers);
}

void PaintStick() {
  const Rgba8 line{225, 232, 255, 150};
  std::vector<Layer> base{
      {Circle(50, 50, 49.5f), Solid({16, 22, 36, 120})},
  };
  // The rim and an inner guide ring, as thin strokes.
  base.push_back(
      {[](float x, float y) { return std::fabs(std::hypot(x - 50, y - 50) - 48) - 1.2f; },
       Solid(line)});
  base.push_back(
      {[](float x, float y) { return std::fabs(std::hypot(x - 50, y - 50) - 30) - 0.6f; },
       Solid(WithAlpha(line, 70))});
  // Chevrons toward the four directions the stick drives and drills.
  const Point dirs[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (Point d : dirs) {
    Point tip{50 + d.x * 42, 50 + d.y * 42};
    Point side{-d.y, d.x};
    Point back{50 + d.x * 36, 50 + d.y * 36};
    Point a{back.x + side.x * 5, back.y + side.y * 5}, b{back.x - side.x * 5, back.y - side.y * 5};
    base.push_back({Union(Capsule(a, tip, 1.4f), Capsule(b, tip, 1.4f)), Solid(line)});
  }
  AddRound(HudArt::kStickBase, HudArt::kStickBaseSize, base);

  std::vector<Layer> knob{
      {Circle(50, 52, 48), Solid({0, 0, 0, 90})},  // a soft shadow below it
      {Circle(50, 50, 46), Solid({30, 36, 54, 230})},
      {Circle(50, 50, 42), Gradient({240, 244, 252, 255}, {140, 152, 180, 255}, 10, 92)},
      {Intersect(Circle(50, 50, 38), Circle(42, 30, 22)), Solid({255, 255, 255, 110})},
  };
  AddRound(HudArt::kStickKnob, HudArt::kStickKnobSize, knob);
}

/// A rounded panel for nine-slicing: square `pixels`, corner `radius`.
void AddSliced(const std::string& name, int pixels, float radius, float rimWidth, Rgba8 top,
               Rgba8 bottom, Rgba8 rim) {
  dr::PanelStyle style;
  style.size = pixels;
  style.radius = radius;
  style.rim = rimWidth;
  style.top = top;
  style.bottom = bottom;
  style.rimColor = rim;
  dr::PanelPainter::Add(name, style);
}

}  // namespace

void HudArt::Paint() {
  PaintDepth();
  PaintLife();
  PaintFuel();
  PaintEnergy();
  PaintGold();
  PaintCargo();
  PaintBase();
  PaintFlyButton();
  PaintDrillButton();
  PaintStick();
  AddSliced(kPanel, 48, 14, 2, {12, 16, 28, 150}, {8, 10, 20, 178}, {190, 208, 240, 150});
  AddSliced(kMenuButton, 48, 16, 3, {104, 118, 150, 255}, {56, 64, 88, 255}, {215, 225, 245, 255});
}
