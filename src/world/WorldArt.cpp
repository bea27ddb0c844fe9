#include "world/WorldArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/ColorMix.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Rgba8;

// A small hash noise, so every sprite looks the same on every run.
uint32_t Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float Noise(int x, int y, int seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.f;
}

using dr::Mix;
using dr::Shade;

// What is embedded in the earth of a stratum, so strata differ in texture
// as well as in colour.
enum class Grain : uint8_t {
  Pebbles,   // small round stones, lit from above
  Clumps,    // soft lumps of lighter clay
  Gravel,    // many small stones packed together
  Streaks,   // short thin layers of a lighter sand
  Cobbles,   // angular stones with dark joints between them
  Crystals,  // small bright shards
  Columns,   // upright joints of cooled rock
  Vesicles,  // small gas holes
  Embers,    // glowing cracks
  Specks,    // sparse pale specks in dark rock
};

// Earth per stratum (see GroundStrata): its colour, what is embedded in it
// and in what colour, and how strongly its soft patches of light and shade
// show.
struct EarthStage {
  Rgba8 base;
  Grain grain;
  Rgba8 feature;
  float mottle;
};
constexpr EarthStage kEarth[WorldArt::kStages] = {
    {{150, 102, 60, 255}, Grain::Pebbles, {118, 110, 100, 255}, 0.08f},   // topsoil
    {{150, 84, 54, 255}, Grain::Clumps, {178, 108, 72, 255}, 0.06f},      // red clay
    {{118, 84, 58, 255}, Grain::Gravel, {146, 132, 116, 255}, 0.05f},     // hard earth
    {{160, 130, 90, 255}, Grain::Streaks, {192, 164, 118, 255}, 0.05f},   // sandstone
    {{108, 104, 100, 255}, Grain::Cobbles, {132, 128, 126, 255}, 0.04f},  // grey stone
    {{82, 86, 100, 255}, Grain::Streaks, {112, 118, 136, 255}, 0.05f},    // slate
    {{82, 70, 98, 255}, Grain::Crystals, {190, 140, 230, 255}, 0.05f},    // amethyst slate
    {{62, 76, 102, 255}, Grain::Columns, {92, 110, 140, 255}, 0.04f},     // blue basalt
    {{60, 64, 76, 255}, Grain::Vesicles, {30, 32, 40, 255}, 0.05f},       // dark basalt
    {{86, 50, 48, 255}, Grain::Embers, {250, 140, 60, 255}, 0.06f},       // magma rock
    {{46, 42, 50, 255}, Grain::Specks, {130, 110, 180, 255}, 0.04f},      // barren deep
};

float Smooth01(float t) { return t * t * (3 - 2 * t); }

// Soft patches: noise on a lattice `scale` pixels apart, blended between.
float Patches(int x, int y, int scale, int seed) {
  const int gx = x / scale, gy = y / scale;
  const float fx = Smooth01((x % scale + 0.5f) / scale), fy = Smooth01((y % scale + 0.5f) / scale);
  const float a = Noise(gx, gy, seed), b = Noise(gx + 1, gy, seed);
  const float c = Noise(gx, gy + 1, seed), d = Noise(gx + 1, gy + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// A round stone in each block of `block` pixels that gets one (1 in
// `oneIn`). Stones wrap round the 16 x 16 cell, so the cell's edges get as
// many stones as its inside (a cell whose stones kept clear of its edges
// would show its edges as a grid of plain earth). Returns the shade of the
// stone at (x, y) (lit from above), or 0 outside.
float StoneAt(int x, int y, int block, int oneIn, float radius, int seed) {
  const int blocks = (16 + block - 1) / block;
  for (int by = 0; by < blocks; ++by)
    for (int bx = 0; bx < blocks; ++bx) {
      const uint32_t h = Hash(bx, by, seed);
      if (h % static_cast<uint32_t>(oneIn) != 0) continue;
      const float r = radius * (0.7f + 0.6f * ((h >> 8) & 255) / 255.f);
      const float cx = std::fmod(bx * block + block * (((h >> 16) & 255) / 255.f), 16.f);
      const float cy = std::fmod(by * block + block * (((h >> 24) & 255) / 255.f), 16.f);
      float dx = std::fabs(x + 0.5f - cx), dy = y + 0.5f - cy;
      dx = std::min(dx, 16 - dx);
      if (dy > 8) dy -= 16;
      if (dy < -8) dy += 16;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      return dy < -r * 0.3f ? 1.18f : dy > r * 0.45f ? 0.78f : 1.f;
    }
  return 0;
}

// The stones of one look, worked out once for all its pixels (painting asks
// pixel by pixel, and the walls ask again for each of their shadow cases).
std::map<std::tuple<int, int, float, int>, std::array<float, 256>> stoneLooks;

float Stone(int x, int y, int block, int oneIn, float radius, int seed) {
  auto [it, fresh] = stoneLooks.try_emplace({block, oneIn, radius, seed});
  if (fresh)
    for (int py = 0; py < 16; ++py)
      for (int px = 0; px < 16; ++px)
        it->second[static_cast<size_t>(py * 16 + px)] = StoneAt(px, py, block, oneIn, radius, seed);
  return it->second[static_cast<size_t>((y & 15) * 16 + (x & 15))];
}

// The texture of solid earth at a pixel (x, y in 0 … 15) of one look.
Rgba8 Earth(int stage, int x, int y, int variant) {
  const EarthStage& e = kEarth[stage];
  const int seed = stage * 31 + variant * 7 + 1;
  // Fine grain over soft patches: the patches are faint, so a patch cut by
  // a cell edge does not draw the edge.
  const float patch = (Patches(x, y, 5, seed + 11) - 0.5f) * 2 * e.mottle;
  Rgba8 c = Shade(e.base, 0.93f + 0.14f * Noise(x, y, seed) + patch);
  const uint32_t h = Hash(x, y, seed + 23);
  switch (e.grain) {
    case Grain::Pebbles:
      if (float s = Stone(x, y, 5, 4, 1.6f, seed + 1); s > 0) return Shade(e.feature, s);
      break;
    case Grain::Clumps:
      // Soft lumps: no dark rim, only a lighter top.
      if (float s = Stone(x, y, 6, 2, 2.3f, seed + 2); s > 0)
        return Mix(c, Shade(e.feature, s > 1.1f ? 1.06f : 0.97f), 0.7f);
      break;
    case Grain::Gravel:
      if (float s = Stone(x, y, 3, 2, 1.1f, seed + 1); s > 0) return Shade(e.feature, s * 0.95f);
      break;
    case Grain::Streaks: {
      // Runs of 3 to 6 pixels along a row, each in its own run of columns.
      const uint32_t run = Hash((x + static_cast<int>(Hash(y, 0, seed) % 6)) / 6, y, seed + 4);
      if (run % 5 == 0) return Shade(e.feature, 0.95f + 0.1f * Noise(x, y, 5));
      if (run % 5 == 1) return Shade(e.base, 0.82f);
      break;
    }
    case Grain::Cobbles: {
      if (float s = Stone(x, y, 5, 2, 2.3f, seed + 1); s > 0) return Shade(e.feature, s);
      if (h % 11 == 0) return Shade(e.base, 0.78f);
      break;
    }
    case Grain::Crystals:
      if (float s = Stone(x, y, 5, 3, 1.0f, seed + 1); s > 0)
        return s > 1.1f ? Rgba8{240, 220, 255, 255} : Shade(e.feature, s);
      break;
    case Grain::Columns: {
      // Joints of cooled rock: short upright cracks, a dark line with a
      // pale edge beside it, each over part of the cell's height.
      for (int j = 0; j < 3; ++j) {
        const uint32_t jh = Hash(j, 0, seed);
        const int jx = static_cast<int>(jh % 16), y0 = static_cast<int>((jh >> 8) % 10);
        const int len = 4 + static_cast<int>((jh >> 16) % 6);
        if (y < y0 || y >= y0 + len) continue;
        const int at = (jx + (y - y0) / 3) % 16;
        if (x == at) return Shade(e.base, 0.72f);
        if (x == (at + 1) % 16) return Shade(e.feature, 0.96f);
      }
      break;
    }
    case Grain::Vesicles:
      if (float s = Stone(x, y, 4, 3, 1.0f, seed + 1); s > 0)
        return s > 1.1f ? Shade(e.feature, 0.8f) : s < 0.9f ? Shade(e.base, 1.3f) : e.feature;
      break;
    case Grain::Embers: {
      // Short glowing cracks: a sloping run in a few blocks of the cell.
      const int bx = x / 5, by = y / 5;
      const uint32_t b = Hash(bx, by, seed + 6);
      if (b % 3 == 0) {
        const int lx = x % 5, ly = y % 5;
        const bool down = (b >> 4) % 2;
        if ((down ? ly : 4 - ly) == lx) return Shade(e.feature, 0.85f + 0.3f * Noise(x, y, 7));
      }
      break;
    }
    case Grain::Specks:
      if (h % 37 == 0) return Shade(e.feature, 0.9f + 0.2f * Noise(x, y, 8));
      break;
  }
  return c;
}

constexpr Rgba8 kClear{0, 0, 0, 0};
// Looks of a whole cell per stratum; each cell is a 16 x 16 block cut into
// four quarters, and the ground tile shows a look or its mirror image, so
// two cells side by side seldom look alike.
constexpr int kCellLooks = 8;
constexpr int kWallLooks = 4;

// One 8x8 ground piece. `open` says which sides face a tunnel: the rim there
// is darker with a lighter lip, and an outer corner is rounded off.
enum class Piece { Full, Edge, Outer, Inner };

Rgba8 GroundPixel(int stage, Piece piece, int x, int y, int variant) {
  // Pieces are authored for the canonical case: open above (edge), open
  // above and left (outer), open up-left diagonal (inner).
  Rgba8 earth = Earth(stage, x, y, variant);
  const Rgba8 rim = Shade(kEarth[stage].base, 0.45f);
  const Rgba8 lip = Shade(kEarth[stage].base, 1.3f);
  switch (piece) {
    case Piece::Full:
      return earth;
    case Piece::Edge:
      if (y == 0) return rim;
      if (y == 1) return lip;
      if (y == 2) return Shade(earth, 1.08f);
      return earth;
    case Piece::Outer: {
      // Distance from the corner's centre of curvature at (6, 6).
      float dx = std::max(0.f, 6.f - (x + 0.5f)), dy = std::max(0.f, 6.f - (y + 0.5f));
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > 6.f) return kClear;
      if (d > 5.f) return rim;
      if (d > 4.f) return lip;
      return earth;
    }
    case Piece::Inner: {
      float dx = x + 0.5f, dy = y + 0.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d < 2.f) return kClear;
      if (d < 3.f) return rim;
      if (d < 4.f) return lip;
      return earth;
    }
  }
  return earth;
}

// The wall behind dug tunnels: the stratum's earth much darker, with the
// drill's scores across it, and a soft shadow along each side where solid
// ground stands (bit 0 up, 1 left, 2 right, 3 down).
Rgba8 WallPixel(int stage, int look, int shadowSides, int x, int y) {
  const EarthStage& e = kEarth[stage];
  const int seed = 500 + stage * 13 + look * 5;
  float f = 0.34f + 0.22f * Noise(x, y, seed) + 0.1f * (Patches(x, y, 4, seed + 1) - 0.5f);
  if (Hash((x + static_cast<int>(Hash(y, 1, seed) % 5)) / 5, y, seed + 2) % 6 == 0) f *= 0.72f;
  if (float s = Stone(x, y, 5, 4, 1.3f, seed + 3); s > 0) f *= 0.8f + 0.25f * s;
  // The shadow: deepest against the ground, gone 6 pixels out.
  float light = 1;
  const float near[4] = {y + 0.5f, x + 0.5f, 15.5f - x, 15.5f - y};
  for (int side = 0; side < 4; ++side)
    if (shadowSides & (1 << side)) {
      const float t = std::clamp(1.f - near[side] / 6.f, 0.f, 1.f);
      light = std::min(light, 1.f - 0.6f * t * t);
    }
  // Dark strata get a lighter wall, so it never sinks into black.
  const float lum = 0.299f * e.base.r + 0.587f * e.base.g + 0.114f * e.base.b;
  const float gain = std::clamp(105.f / lum, 1.f, 1.6f);
  return Shade(Mix(e.base, Rgba8{12, 10, 12, 255}, 0.2f), f * light * gain);
}

std::string GroundName(int stage, const char* piece, int variant = 0) {
  // Appended piece by piece (GCC 12 warns falsely on chained literal + string).
  std::string name = "ground_";
  name += std::to_string(stage);
  name += '_';
  name += piece;
  if (variant) {
    name += '_';
    name += std::to_string(variant);
  }
  return name;
}

std::string CellName(int stage, int look, int quarter) {
  std::string name = GroundName(stage, "cell");
  name += std::to_string(look);
  name += '_';
  name += std::to_string(quarter);
  return name;
}

// Gem colours: light, main, dark.
struct GemColours {
  Rgba8 light, main, dark;
};
constexpr GemColours kGems[WorldArt::kOres] = {
    {{110, 110, 120, 255}, {46, 44, 50, 255}, {18, 18, 22, 255}},        // coal
    {{255, 190, 130, 255}, {214, 120, 60, 255}, {130, 62, 30, 255}},     // copper
    {{220, 200, 190, 255}, {160, 120, 104, 255}, {92, 64, 56, 255}},     // iron
    {{250, 250, 255, 255}, {196, 202, 214, 255}, {120, 126, 140, 255}},  // silver
    {{255, 240, 140, 255}, {240, 190, 40, 255}, {160, 110, 10, 255}},    // gold
    {{255, 150, 160, 255}, {220, 30, 60, 255}, {120, 10, 30, 255}},      // ruby
    {{160, 200, 255, 255}, {40, 90, 230, 255}, {20, 40, 130, 255}},      // sapphire
    {{170, 255, 190, 255}, {30, 180, 90, 255}, {10, 100, 50, 255}},      // emerald
    {{240, 255, 255, 255}, {150, 230, 250, 255}, {70, 150, 190, 255}},   // diamond
};

// A gem of radius r centred at (cx, cy): a faceted diamond shape, lit from
// the top left, with a dark outline.
Rgba8 Gem(const GemColours& g, float cx, float cy, float r, int x, int y) {
  float px = x + 0.5f - cx, py = y + 0.5f - cy;
  float d = std::fabs(px) + std::fabs(py) * 1.15f;  // a diamond, a bit flattened
  if (d > r) return kClear;
  if (d > r - 1.f) return g.dark;
  if (px + py < -r * 0.35f) return g.light;
  if (px - py > r * 0.4f) return g.dark;
  return g.main;
}

// The outline that keeps an ore readable on every stratum: pale around the
// dark coal, dark around the rest.
Rgba8 OreOutline(int k) { return k == 0 ? Rgba8{176, 176, 186, 235} : Rgba8{16, 10, 8, 235}; }

// An exposed face (pointing up, at angle 0): a seam of the ore running
// right across the cell near the open side, crystals grown along it, each
// with a white highlight, and specks of the ore strewn through the rock
// below. The earth shows between: the face is ore in the rock, not a piece
// lying on it.
float SeamCentre(int k, float x) { return 4.5f + 1.5f * std::sin(x * 0.5f + k * 1.3f); }

Rgba8 FaceOre(const GemColours& g, int k, int x, int y) {
  if (x < 0 || x > 15 || y < 0 || y > 15) return kClear;
  const float centre = SeamCentre(k, x + 0.5f);
  const float half = 2.2f + 0.6f * std::sin(x * 1.3f + k);
  const float off = y + 0.5f - centre;
  // Crystals on the seam: bigger ones on the precious ores.
  const float r = k >= 4 ? 3.6f : 3.1f;
  for (float cx : {3.5f, 12.f}) {
    const float cy = SeamCentre(k, cx) - 0.5f;
    if (Rgba8 gem = Gem(g, cx, cy, r, x, y); gem.a) {
      const int hx = static_cast<int>(cx - 1.f), hy = static_cast<int>(cy - 1.2f);
      if (x == hx && y == hy) return Rgba8{255, 255, 255, 255};
      if (x == hx + 1 && y == hy) return Mix(g.light, Rgba8{255, 255, 255, 255}, 0.6f);
      return gem;
    }
  }
  if (std::fabs(off) < half) {
    if (Hash(x, y, k + 90) % 7 == 0) return g.light;  // glitter in the seam
    return off < -half * 0.4f ? g.light : off > half * 0.45f ? g.dark : g.main;
  }
  // Specks of ore deeper in the rock, thinning out away from the seam.
  if (off > 0 && Hash(x, y, k + 60) % 100 < static_cast<uint32_t>(std::max(0.f, 22 - 2 * off)))
    return Hash(x, y, k + 61) % 2 ? g.main : g.light;
  return kClear;
}

Rgba8 FacePixel(const GemColours& g, int k, int x, int y) {
  if (Rgba8 c = FaceOre(g, k, x, y); c.a) return c;
  // A soft shade under the seam, so it sits in the rock; coal, dark on dark
  // strata, gets a pale one.
  if (FaceOre(g, k, x, y - 1).a && y > SeamCentre(k, x + 0.5f))
    return k == 0 ? Rgba8{200, 200, 210, 150} : Rgba8{16, 10, 8, 140};
  return kClear;
}

// A loose piece: a cut nugget with a dark outline, a pale halo around that
// (so it stands out against the dark tunnel it falls through) and a
// four-pointed sparkle, where a face is a vein in the rock.
Rgba8 PiecePixel(const GemColours& g, int k, int x, int y) {
  auto body = [&g](int px, int py) {
    const float dx = px + 0.5f - 6.f, dy = py + 0.5f - 6.5f;
    // An octagon: a square with its corners cut.
    const float d =
        std::max({std::fabs(dx), std::fabs(dy), (std::fabs(dx) + std::fabs(dy)) * 0.72f});
    if (d > 4.2f) return kClear;
    if (d > 3.4f) return g.dark;
    if (dy < -1.2f || (dx < -1.2f && dy < 1.f)) return g.light;
    if (dx + dy > 2.f) return g.dark;
    return g.main;
  };
  // The sparkle, over the nugget's top right.
  const bool sparkleX = y == 2 && x >= 8 && x <= 10, sparkleY = x == 9 && y >= 1 && y <= 3;
  if (sparkleX || sparkleY) return Rgba8{255, 255, 255, 255};
  if (Rgba8 c = body(x, y); c.a) return c;
  bool nearBody = false, nearOutline = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if (body(x + dx, y + dy).a) nearBody = true;
      if (std::abs(dx) + std::abs(dy) == 1 && body(x + dx, y + dy).a) nearOutline = true;
    }
  if (nearOutline) return OreOutline(k);
  if (nearBody) return k == 0 ? Rgba8{230, 230, 240, 150} : Rgba8{255, 250, 230, 150};
  return kClear;
}

// The shapes that tell the ores apart without their colour (the ore marks):
// 5 x 5 strokes, each of them itself after a quarter turn, so a face turned
// toward its opening still shows its ore's shape.
constexpr const char* kMarks[WorldArt::kOres][5] = {
    {".....", ".###.", ".###.", ".###.", "....."},  // coal: a dot
    {".....", ".....", "#####", ".....", "....."},  // copper: a bar
    {"..#..", "..#..", "#####", "..#..", "..#.."},  // iron: a cross
    {".###.", "#...#", "#...#", "#...#", ".###."},  // silver: a ring
    {"..#..", ".#.#.", ".#.#.", "#...#", "#####"},  // gold: a triangle
    {"#####", "#...#", "#...#", "#...#", "#####"},  // ruby: a square
    {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"},  // sapphire: a saltire
    {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."},  // emerald: a diamond
    {"#.#.#", ".###.", "#####", ".###.", "#.#.#"},  // diamond: a star
};

bool MarkStroke(int k, int mx, int my) {
  return mx >= 0 && my >= 0 && mx < 5 && my < 5 && kMarks[k][my][mx] == '#';
}

// The mark of ore k with its top-left stroke at (left, top), white with a
// dark outline so it reads on every ore colour; clear elsewhere.
Rgba8 MarkPixel(int k, int left, int top, int x, int y) {
  if (MarkStroke(k, x - left, y - top)) return Rgba8{255, 255, 255, 255};
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
    if (MarkStroke(k, x - left + dx, y - top + dy)) return Rgba8{20, 14, 16, 255};
  return kClear;
}

Rgba8 Over(Rgba8 top, Rgba8 under) { return top.a ? top : under; }

void PaintOres() {
  for (int k = 0; k < WorldArt::kOres; ++k) {
    const GemColours& g = kGems[k];
    const std::string face = "ore_face_" + std::to_string(k + 1);
    const std::string piece = "ore_piece_" + std::to_string(k + 1);
    dr::SpriteAtlas::Paint(face, 16, 16, [g, k](int x, int y) { return FacePixel(g, k, x, y); });
    dr::SpriteAtlas::Paint(piece, 12, 12, [g, k](int x, int y) { return PiecePixel(g, k, x, y); },
                           {0.5f, 0.5f});
    // The same with the ore's mark: on the face's vein, on the nugget.
    dr::SpriteAtlas::Paint(WorldArt::MarkedName(face), 16, 16, [g, k](int x, int y) {
      return Over(MarkPixel(k, 6, 3, x, y), FacePixel(g, k, x, y));
    });
    dr::SpriteAtlas::Paint(
        WorldArt::MarkedName(piece), 12, 12,
        [g, k](int x, int y) { return Over(MarkPixel(k, 4, 4, x, y), PiecePixel(g, k, x, y)); },
        {0.5f, 0.5f});
  }
}

// Crack lines as random walks from a few seeds, each pixel with a pale lip
// below it so the crack looks cut into the cell; heavier stages run longer,
// branch more and darken the cell.
void PaintCracks() {
  constexpr Rgba8 kCut{18, 10, 6, 240}, kLip{255, 236, 200, 110};
  for (int stage = 0; stage < 3; ++stage) {
    dr::Image img(16, 16);
    if (stage == 2)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.At(x, y) = {0, 0, 0, 48};
    const int walks = 2 + stage * 3;
    for (int w = 0; w < walks; ++w) {
      int x = 3 + static_cast<int>(Hash(w, stage, 3) % 10),
          y = 3 + static_cast<int>(Hash(w, stage, 4) % 10);
      const int len = 5 + stage * 3;
      for (int i = 0; i < len; ++i) {
        if (x < 0 || x > 15 || y < 0 || y > 15) break;
        img.At(x, y) = kCut;
        if (y < 15 && img.At(x, y + 1).a < kCut.a) img.At(x, y + 1) = kLip;
        uint32_t h = Hash(i, w, 17 + stage);
        x += static_cast<int>(h % 3) - 1;
        y += static_cast<int>((h >> 3) % 3) - 1;
      }
    }
    dr::SpriteAtlas::Add("crack_" + std::to_string(stage), img);
  }
}

void PaintGround() {
  for (int s = 0; s < WorldArt::kStages; ++s) {
    auto paint = [s](const char* name, Piece piece) {
      dr::SpriteAtlas::Paint(GroundName(s, name), 8, 8,
                             [=](int x, int y) { return GroundPixel(s, piece, x, y, 0); });
    };
    paint("full", Piece::Full);
    paint("edge", Piece::Edge);
    paint("outer", Piece::Outer);
    paint("inner", Piece::Inner);
    for (int look = 0; look < kCellLooks; ++look)
      for (int q = 0; q < 4; ++q) {
        const int ox = (q % 2) * 8, oy = (q / 2) * 8;
        dr::SpriteAtlas::Paint(CellName(s, look, q), 8, 8,
                               [=](int x, int y) { return Earth(s, x + ox, y + oy, look + 1); });
      }
    for (int look = 0; look < kWallLooks; ++look)
      for (int sides = 0; sides < TunnelWall::kShadowCases; ++sides)
        dr::SpriteAtlas::Paint(WorldArt::WallName(s, look, sides), 16, 16,
                               [=](int x, int y) { return WallPixel(s, look, sides, x, y); });
  }
}

}  // namespace

void WorldArt::Paint() {
  PaintGround();
  PaintOres();
  PaintCracks();
  stoneLooks.clear();
}

std::string WorldArt::WallName(int stage, int look, int shadowSides) {
  std::string name = "ground_wall_";
  name += std::to_string(stage);
  name += '_';
  name += std::to_string(look);
  name += '_';
  name += std::to_string(shadowSides);
  return name;
}

void WorldArt::FollowGeneration(GroundRuleTile& ground, const GroundStrata::Generation& g) {
  const std::vector<int> starts = GroundStrata::Starts(g);
  for (size_t i = 0; i < ground.stages.size(); ++i)
    ground.stages[i].fromDepth = i < starts.size()
                                     ? GroundStrata::WorldDepth(starts[i], g.rowsPerBand)
                                     : std::numeric_limits<int>::max();
}

std::unique_ptr<WorldArt::Tiles> WorldArt::MakeTiles(const GroundStrata::Generation& g) {
  auto tiles = std::make_unique<Tiles>();
  for (int s = 0; s < kStages; ++s) {
    GroundRuleTile::Stage stage;
    dr::RuleTile::CornerPieces pieces;
    pieces.full = dr::SpriteAtlas::Get(GroundName(s, "full"));
    pieces.edge = dr::SpriteAtlas::Get(GroundName(s, "edge"));
    pieces.outerCorner = dr::SpriteAtlas::Get(GroundName(s, "outer"));
    pieces.innerCorner = dr::SpriteAtlas::Get(GroundName(s, "inner"));
    stage.pieces.SetCornerSet(pieces);
    stage.pieces.defaultSprite = pieces.full;
    for (int look = 0; look < kCellLooks; ++look) {
      std::array<const dr::Sprite*, 4> quarters{};
      for (int q = 0; q < 4; ++q)
        quarters[static_cast<size_t>(q)] = dr::SpriteAtlas::Get(CellName(s, look, q));
      stage.cellLooks.push_back(quarters);
    }
    tiles->ground.stages.push_back(std::move(stage));
    std::vector<TunnelWall::Look> walls(kWallLooks);
    for (int look = 0; look < kWallLooks; ++look)
      for (int sides = 0; sides < TunnelWall::kShadowCases; ++sides)
        walls[static_cast<size_t>(look)][static_cast<size_t>(sides)] =
            dr::SpriteAtlas::Get(WallName(s, look, sides));
    tiles->wall.stages.push_back(std::move(walls));
  }
  tiles->wall.ground = &tiles->ground;
  FollowGeneration(tiles->ground, g);
  tiles->ground.defaultSprite = tiles->ground.stages.front().pieces.defaultSprite;
  for (int i = 0; i < 3; ++i)
    tiles->cracks[static_cast<size_t>(i)].sprite =
        dr::SpriteAtlas::Get("crack_" + std::to_string(i));
  return tiles;
}
