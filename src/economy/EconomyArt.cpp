#include "economy/EconomyArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/ColorMix.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Rgba8;
using dr::Shade;
using Pixel = std::function<Rgba8(int x, int y)>;

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kOutline{34, 28, 36, 255};

uint32_t Hash(int x, int y, int s) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(s) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

/// Paints `inside` filled with `fill`, lit from the top left, with a one-pixel
/// dark outline around it: the look of the ore gems and the rig.
Pixel Outlined(std::function<bool(int, int)> inside, Pixel fill) {
  return [=](int x, int y) {
    if (inside(x, y)) {
      Rgba8 c = fill(x, y);
      bool lit = !inside(x - 1, y - 1);
      bool dark = !inside(x + 1, y + 1);
      return lit ? Shade(c, 1.25f) : dark ? Shade(c, 0.75f) : c;
    }
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && inside(x + dx, y + dy)) return kOutline;
    return kClear;
  };
}

Pixel Flat(Rgba8 c) {
  return [c](int, int) { return c; };
}

bool InCircle(int x, int y, float cx, float cy, float r) {
  float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
  return dx * dx + dy * dy <= r * r;
}

bool InBox(int x, int y, int x0, int y0, int x1, int y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

void Icon(const char* name, Pixel p) { dr::SpriteAtlas::Paint(name, 16, 16, p); }

// 1: a door in a glowing frame.
Rgba8 DoorPixel(int x, int y) {
  static const Pixel frame = Outlined([](int px, int py) { return InBox(px, py, 3, 1, 12, 14); },
                                      Flat({110, 80, 200, 255}));
  if (InBox(x, y, 5, 3, 10, 14))
    return (x + y) % 4 == 0 ? Rgba8{220, 200, 255, 255} : Rgba8{150, 120, 240, 255};
  return frame(x, y);
}

// 2 and 3: round bombs with a fuse; the big one is red and larger.
Pixel Bomb(float r, Rgba8 body) {
  auto inside = [r](int x, int y) {
    return InCircle(x, y, 8, 9.5f, r) || InBox(x, y, 9, 2, 10, 4);
  };
  Pixel fill = [body](int, int y) {
    return y <= 4 ? Rgba8{230, 190, 80, 255} : body;  // the fuse's brass cap
  };
  Pixel shape = Outlined(inside, fill);
  return [shape](int x, int y) {
    if (InBox(x, y, 11, 0, 12, 1)) return Rgba8{255, 210, 60, 255};  // the spark
    return shape(x, y);
  };
}

// 4: a wrench over a red cross.
Rgba8 RepairPixel(int x, int y) {
  static const Pixel cross = Outlined(
      [](int px, int py) { return InBox(px, py, 6, 2, 9, 13) || InBox(px, py, 2, 6, 13, 9); },
      Flat({210, 60, 60, 255}));
  return cross(x, y);
}

// 5: a fuel can.
Rgba8 FuelPixel(int x, int y) {
  static const Pixel can = Outlined(
      [](int px, int py) { return InBox(px, py, 3, 4, 12, 14) || InBox(px, py, 9, 1, 11, 3); },
      [](int px, int py) {
        return InBox(px, py, 5, 7, 10, 11) ? Rgba8{250, 220, 90, 255} : Rgba8{60, 160, 80, 255};
      });
  return can(x, y);
}

// 6: an up arrow over a house: back to the base.
Rgba8 ReturnPixel(int x, int y) {
  static const Pixel arrow = Outlined(
      [](int px, int py) {
        bool head = py >= 1 && py <= 7 && std::abs(px - 7.5f) <= py - 0.5f;
        return head || InBox(px, py, 6, 7, 9, 14);
      },
      Flat({70, 170, 230, 255}));
  return arrow(x, y);
}

// --- the base's buildings: 44 x 52 pixels, standing on their bottom edge ---
constexpr int kHouseW = 44, kHouseH = 52;

struct House {
  Rgba8 wall;
  Rgba8 roof;
  Rgba8 trim;
  Pixel sign;           ///< a 16 x 16 picture on the sign board
  bool awning = false;  ///< a striped shop awning instead of a window row
};

Rgba8 WallPixel(const House& h, int x, int y) {
  // Planks with seams every 4 rows, a little grain per pixel.
  Rgba8 c = h.wall;
  if ((y - 20) % 4 == 0)
    c = Shade(c, 0.8f);
  else if (Hash(x, y, 7) % 9 == 0)
    c = Shade(c, 0.9f);
  if (x <= 4 || x >= kHouseW - 5) c = Shade(c, 0.85f);  // corner posts
  return c;
}

Rgba8 RoofPixel(const House& h, int x, int y) {
  // A pitched roof from row 4 to row 18 with tiles every other row.
  Rgba8 c = (y % 3 == 0) ? Shade(h.roof, 0.8f) : h.roof;
  if ((x + (y / 3) * 2) % 6 == 0) c = Shade(c, 0.9f);
  return c;
}

bool InRoof(int x, int y) {
  const float mid = kHouseW / 2.f;
  return y >= 4 && y <= 19 && std::abs(x + 0.5f - mid) <= 6 + (y - 4) * 1.05f;
}

Rgba8 FrontPixel(const House& h, int x, int y) {
  // The door in the middle, a window or awning on each side.
  if (InBox(x, y, 17, 33, 26, 51)) {
    if (x == 17 || x == 26 || y == 33) return kOutline;
    return x == 24 && y == 42 ? Rgba8{230, 200, 90, 255} : Shade(h.trim, 0.7f);
  }
  if (h.awning && InBox(x, y, 4, 22, 39, 27))
    return ((x / 4) % 2 == 0) ? h.trim : Rgba8{240, 236, 226, 255};
  for (int wx : {7, 30})
    if (InBox(x, y, wx, 34, wx + 7, 41)) {
      if (x == wx || x == wx + 7 || y == 34 || y == 41) return kOutline;
      return (x + y) % 7 == 0 ? Rgba8{230, 245, 255, 255} : Rgba8{130, 190, 230, 255};
    }
  return WallPixel(h, x, y);
}

Pixel HousePixel(House h) {
  return [h](int x, int y) {
    // The sign board on the roof, 20 x 20 around the 16 px picture.
    if (InBox(x, y, 12, 0, 31, 19)) {
      if (x == 12 || x == 31 || y == 0 || y == 19) return kOutline;
      Rgba8 p = h.sign(x - 14, y - 2);
      return p.a ? p : Rgba8{246, 238, 214, 255};
    }
    if (InRoof(x, y)) {
      if (!InRoof(x, y - 1) || !InRoof(x - 1, y) || !InRoof(x + 1, y)) return kOutline;
      return RoofPixel(h, x, y);
    }
    if (InBox(x, y, 2, 20, kHouseW - 3, kHouseH - 1)) {
      if (x == 2 || x == kHouseW - 3 || y == kHouseH - 1) return kOutline;
      return FrontPixel(h, x, y);
    }
    return kClear;
  };
}

/// A gem for the sale counter's sign: the ore that it buys.
Rgba8 GemSign(int x, int y) {
  static const Pixel gem = Outlined(
      [](int px, int py) {
        return py >= 3 && py <= 13 && std::abs(px - 7.5f) <= 6.5f - std::abs(py - 6.5f) * 0.7f;
      },
      Flat({80, 210, 230, 255}));
  return gem(x, y);
}

/// A gear for the workshop's sign.
Rgba8 GearSign(int x, int y) {
  static const Pixel gear = Outlined(
      [](int px, int py) {
        float dx = px + 0.5f - 8, dy = py + 0.5f - 8;
        float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        float outer = std::cos(a * 8) > 0 ? 6.5f : 5.f;
        return r <= outer && r >= 2;
      },
      Flat({150, 156, 170, 255}));
  return gear(x, y);
}

}  // namespace

void EconomyArt::Paint() {
  PaintIcons();
  PaintBuildings();
}

void EconomyArt::PaintIcons() {
  Icon("sp_icon_1", DoorPixel);
  Icon("sp_icon_2", Bomb(4.6f, {60, 64, 80, 255}));
  Icon("sp_icon_3", Bomb(5.8f, {180, 50, 50, 255}));
  Icon("sp_icon_4", RepairPixel);
  Icon("sp_icon_5", FuelPixel);
  Icon("sp_icon_6", ReturnPixel);
}

void EconomyArt::PaintBuildings() {
  const dr::Vector2 standing{0.5f, 0.f};  // the pivot at the bottom edge: it stands on the ground
  const struct {
    const char* name;
    House house;
  } houses[] = {
      {kSaleHouse, {{196, 150, 96, 255}, {200, 80, 50, 255}, {230, 120, 40, 255}, GemSign, true}},
      {kServiceHouse,
       {{150, 160, 176, 255}, {60, 100, 170, 255}, {60, 110, 200, 255}, RepairPixel, false}},
      {kStoreHouse,
       {{214, 190, 150, 255},
        {130, 80, 170, 255},
        {150, 90, 200, 255},
        Bomb(4.6f, {60, 64, 80, 255}),
        true}},
      {kWorkshopHouse,
       {{170, 120, 90, 255}, {90, 96, 104, 255}, {200, 160, 60, 255}, GearSign, false}},
  };
  for (const auto& h : houses)
    dr::SpriteAtlas::Paint(h.name, kHouseW, kHouseH, HousePixel(h.house), standing, 16.f);
  // The place control's marker: a bright dashed frame around one cell.
  dr::SpriteAtlas::Paint(kPlaceMarker, 16, 16, [](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
    const bool inner = x == 1 || y == 1 || x == 14 || y == 14;
    if (edge && ((x + y) / 3) % 2 == 0) return Rgba8{255, 240, 120, 255};
    if (inner) return Rgba8{255, 240, 120, 90};
    return kClear;
  });
  // The stats summary's picture: the rig's silhouette on a gauge.
  dr::SpriteAtlas::Paint(kStatsPicture, 16, 16, GearSign);
}
