#include "world/WorldArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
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

// Earth per stratum (see GroundStrata): base colour, the stone that shows
// through, how much of it, and a vein colour threaded through deeper rock.
struct EarthStage {
  Rgba8 base, stone;
  float stoneAmount;
  Rgba8 vein;
  float veinAmount;
};
constexpr EarthStage kEarth[WorldArt::kStages] = {
    {{156, 106, 62, 255}, {124, 112, 100, 255}, 0.05f, {176, 128, 80, 255}, 0},       // topsoil
    {{146, 86, 54, 255}, {128, 110, 98, 255}, 0.10f, {170, 104, 66, 255}, 0.02f},     // red clay
    {{120, 84, 58, 255}, {116, 108, 100, 255}, 0.16f, {150, 118, 84, 255}, 0.03f},    // hard earth
    {{128, 110, 84, 255}, {104, 100, 98, 255}, 0.22f, {168, 150, 110, 255}, 0.03f},   // sandstone
    {{104, 100, 96, 255}, {130, 128, 130, 255}, 0.28f, {150, 146, 140, 255}, 0.04f},  // grey stone
    {{84, 86, 98, 255}, {112, 114, 128, 255}, 0.32f, {140, 150, 170, 255}, 0.04f},    // slate
    {{84, 70, 98, 255}, {110, 98, 124, 255}, 0.34f, {150, 120, 180, 255}, 0.05f},  // amethyst slate
    {{62, 76, 100, 255}, {88, 100, 124, 255}, 0.36f, {110, 150, 200, 255}, 0.05f},  // blue basalt
    {{60, 64, 76, 255}, {84, 88, 100, 255}, 0.40f, {120, 200, 190, 255}, 0.05f},    // dark basalt
    {{84, 50, 50, 255}, {104, 76, 74, 255}, 0.42f, {230, 120, 60, 255}, 0.06f},     // magma rock
    {{46, 42, 48, 255}, {64, 60, 68, 255}, 0.46f, {150, 110, 220, 255}, 0.03f},     // barren deep
};

// The texture of solid earth at a pixel of a cell.
Rgba8 Earth(int stage, int x, int y, int variant) {
  const EarthStage& e = kEarth[stage];
  const int seed = stage * 31 + variant * 7 + 1;
  // Veins: thin runs of a brighter mineral, sloping across the cell.
  if (e.veinAmount > 0 &&
      static_cast<float>(Hash((x + y) / 2, y / 3, seed + 77) % 1000) < e.veinAmount * 1000.f)
    return Shade(e.vein, 0.9f + 0.2f * Noise(x, y, seed + 3));
  // Stones: a few small clusters, more of them deeper down.
  const uint32_t cluster = Hash(x / 2, y / 2, seed + 101);
  if (static_cast<float>(cluster % 1000) < e.stoneAmount * 220.f) {
    float st = 0.85f + 0.3f * Noise(x, y, seed + 5);
    return Shade(e.stone, st);
  }
  float n = Noise(x, y, seed);
  if (n > 0.94f) return Shade(e.base, 1.22f);
  if (n < 0.10f) return Shade(e.base, 0.8f);
  return Shade(e.base, 0.93f + 0.14f * Noise(x, y, seed + 9));
}

constexpr Rgba8 kClear{0, 0, 0, 0};
// Looks of a whole cell per stratum; each cell is a 16 x 16 block.
constexpr int kCellLooks = 4;
constexpr float kLookLight[kCellLooks] = {1.0f, 0.94f, 1.06f, 0.97f};

// A whole cell of earth: its own light, a lit top-left rim and a shaded
// bottom-right one, so neighbouring cells read as separate blocks.
Rgba8 CellPixel(int stage, int look, int x, int y) {
  Rgba8 c = Shade(Earth(stage, x, y, look + 1), kLookLight[look]);
  if (x == 15 || y == 15) return Shade(c, 0.78f);
  if (x == 0 || y == 0) return Shade(c, 1.1f);
  return c;
}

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

// A face's gems with a dark outline around them, so an ore reads against
// any stratum, the dark coal on dark rock included.
Rgba8 FacePixel(const GemColours& g, int k, int x, int y) {
  auto gem = [&g](int px, int py) {
    Rgba8 c = Gem(g, 5.f, 4.5f, 4.8f, px, py);
    if (!c.a) c = Gem(g, 11.5f, 5.5f, 4.0f, px, py);
    if (!c.a) c = Gem(g, 8.f, 11.f, 3.2f, px, py);
    return c;
  };
  if (Rgba8 c = gem(x, y); c.a) {
    // A glint on every gem's upper left, brighter on the precious ones.
    if (Hash(x, y, k + 40) % (k >= 4 ? 9 : 17) == 0) return Rgba8{255, 255, 255, 255};
    return c;
  }
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
    if (gem(x + dx, y + dy).a) return k == 0 ? Rgba8{170, 170, 180, 230} : Rgba8{16, 10, 8, 230};
  return kClear;
}

void PaintOres() {
  for (int k = 0; k < WorldArt::kOres; ++k) {
    const GemColours& g = kGems[k];
    // The face: gems embedded along the top of the cell (a face at angle 0
    // points up, toward the open cell above).
    dr::SpriteAtlas::Paint("ore_face_" + std::to_string(k + 1), 16, 16,
                           [g, k](int x, int y) { return FacePixel(g, k, x, y); });
    // The pickup: one bigger gem with a sparkle, sitting on its lower edge.
    dr::SpriteAtlas::Paint("ore_piece_" + std::to_string(k + 1), 12, 12,
                           [g, k](int x, int y) {
                             if (x == 3 && y == 3 && k >= 3) return Rgba8{255, 255, 255, 255};
                             return Gem(g, 6.f, 6.f, 5.8f, x, y);
                           },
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
                               [=](int x, int y) { return CellPixel(s, look, x + ox, y + oy); });
      }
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
  }
  FollowGeneration(tiles->ground, g);
  tiles->ground.defaultSprite = tiles->ground.stages.front().pieces.defaultSprite;
  for (int i = 0; i < 3; ++i)
    tiles->cracks[static_cast<size_t>(i)].sprite =
        dr::SpriteAtlas::Get("crack_" + std::to_string(i));
  return tiles;
}
