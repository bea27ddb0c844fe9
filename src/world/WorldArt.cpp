#include "world/WorldArt.h"

#include <algorithm>
#include <cmath>
#include <string>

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

Rgba8 Shade(Rgba8 c, float f) {
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.f, 255.f)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Earth per depth stage: base colour and how much stone shows through.
struct EarthStage {
  Rgba8 base, stone;
  float stoneAmount;
};
constexpr EarthStage kEarth[WorldArt::kStages] = {
    {{150, 102, 60, 255}, {120, 110, 100, 255}, 0.05f},
    {{122, 82, 50, 255}, {110, 104, 98, 255}, 0.12f},
    {{96, 66, 46, 255}, {98, 96, 100, 255}, 0.22f},
    {{72, 54, 44, 255}, {86, 88, 96, 255}, 0.34f},
    {{52, 42, 42, 255}, {74, 76, 90, 255}, 0.46f},
};

// The texture of solid earth at a pixel of a piece.
Rgba8 Earth(int stage, int x, int y, int variant) {
  const EarthStage& e = kEarth[stage];
  const int seed = stage * 31 + variant * 7 + 1;
  // Stones: a few small clusters, more of them deeper down.
  const uint32_t cluster = Hash(x / 2, y / 2, seed + 101);
  if (static_cast<float>(cluster % 1000) < e.stoneAmount * 220.f) {
    float s = 0.85f + 0.3f * Noise(x, y, seed + 5);
    return Shade(e.stone, s);
  }
  float n = Noise(x, y, seed);
  if (n > 0.94f) return Shade(e.base, 1.22f);
  if (n < 0.10f) return Shade(e.base, 0.8f);
  return Shade(e.base, 0.93f + 0.14f * Noise(x, y, seed + 9));
}

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr int kVariants = 6;

// One 8x8 ground piece. `open` says which sides face a tunnel: the rim there
// is darker with a lighter lip, and an outer corner is rounded off.
enum class Piece { Full, Edge, Outer, Inner };

Rgba8 GroundPixel(int stage, Piece piece, int x, int y, int variant) {
  // Pieces are authored for the canonical case: open above (edge), open
  // above and left (outer), open up-left diagonal (inner).
  Rgba8 earth = Earth(stage, x, y, variant);
  const Rgba8 rim = Shade(kEarth[stage].base, 0.45f);
  const Rgba8 lip = Shade(kEarth[stage].base, 1.35f);
  switch (piece) {
    case Piece::Full:
      return earth;
    case Piece::Edge:
      if (y == 0) return rim;
      if (y == 1) return lip;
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

void PaintOres() {
  for (int k = 0; k < WorldArt::kOres; ++k) {
    const GemColours& g = kGems[k];
    // The face: gems embedded along the top of the cell (a face at angle 0
    // points up, toward the open cell above).
    dr::SpriteAtlas::Paint("ore_face_" + std::to_string(k + 1), 16, 16, [g, k](int x, int y) {
      Rgba8 c = Gem(g, 5.f, 4.5f, 4.2f, x, y);
      if (c.a) return c;
      c = Gem(g, 11.f, 5.5f, 3.6f, x, y);
      if (c.a) return c;
      c = Gem(g, 8.f, 10.f, 2.6f, x, y);
      if (c.a) return c;
      if ((k >= 4) && Hash(x, y, k) % 61 == 0 && y < 12)
        return Rgba8{255, 255, 255, 230};  // sparkle
      return kClear;
    });
    // The pickup: one bigger gem with a sparkle, sitting on its lower edge.
    dr::SpriteAtlas::Paint("ore_piece_" + std::to_string(k + 1), 12, 12,
                           [g, k](int x, int y) {
                             if (x == 3 && y == 3 && k >= 3) return Rgba8{255, 255, 255, 255};
                             return Gem(g, 6.f, 6.f, 5.8f, x, y);
                           },
                           {0.5f, 0.5f});
  }
}

void PaintCracks() {
  // Crack lines as random walks from a few seeds; heavier stages add more.
  for (int stage = 0; stage < 3; ++stage) {
    dr::Image img(16, 16);
    const int walks = 2 + stage * 3;
    for (int w = 0; w < walks; ++w) {
      int x = 2 + static_cast<int>(Hash(w, stage, 3) % 12),
          y = 2 + static_cast<int>(Hash(w, stage, 4) % 12);
      const int len = 4 + stage * 2;
      for (int i = 0; i < len; ++i) {
        if (x < 0 || x > 15 || y < 0 || y > 15) break;
        img.At(x, y) = {20, 12, 8, static_cast<uint8_t>(200 + stage * 25)};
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
    auto paint = [s](const char* name, Piece piece, int variant) {
      dr::SpriteAtlas::Paint(GroundName(s, name, variant), 8, 8,
                             [=](int x, int y) { return GroundPixel(s, piece, x, y, variant); });
    };
    for (int v = 0; v < kVariants; ++v) paint("full", Piece::Full, v);
    paint("edge", Piece::Edge, 0);
    paint("outer", Piece::Outer, 0);
    paint("inner", Piece::Inner, 0);
    // The wall behind dug tunnels: the same earth, much darker.
    dr::SpriteAtlas::Paint("ground_wall_" + std::to_string(s), 16, 16, [s](int x, int y) {
      return Mix(Shade(Earth(s, x, y, 3), 0.38f), Rgba8{10, 8, 8, 255}, 0.25f);
    });
  }
}

}  // namespace

void WorldArt::Paint() {
  PaintGround();
  PaintOres();
  PaintCracks();
}

std::unique_ptr<WorldArt::Tiles> WorldArt::MakeTiles() {
  auto tiles = std::make_unique<Tiles>();
  for (int s = 0; s < kStages; ++s) {
    GroundRuleTile::Stage stage;
    stage.fromDepth = kStageDepth[s];
    dr::RuleTile::CornerPieces pieces;
    pieces.full = dr::SpriteAtlas::Get(GroundName(s, "full"));
    pieces.edge = dr::SpriteAtlas::Get(GroundName(s, "edge"));
    pieces.outerCorner = dr::SpriteAtlas::Get(GroundName(s, "outer"));
    pieces.innerCorner = dr::SpriteAtlas::Get(GroundName(s, "inner"));
    stage.pieces.SetCornerSet(pieces);
    stage.pieces.defaultSprite = pieces.full;
    for (int v = 0; v < kVariants; ++v)
      stage.fullVariants.push_back(dr::SpriteAtlas::Get(GroundName(s, "full", v)));
    tiles->ground.stages.push_back(std::move(stage));
  }
  tiles->ground.defaultSprite = tiles->ground.stages.front().pieces.defaultSprite;
  for (int i = 0; i < 3; ++i)
    tiles->cracks[static_cast<size_t>(i)].sprite =
        dr::SpriteAtlas::Get("crack_" + std::to_string(i));
  return tiles;
}
