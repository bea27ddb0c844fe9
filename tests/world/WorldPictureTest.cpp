// The world as a player sees it at depth: ground, ore faces and cracks drawn
// into an offscreen frame.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TiledSpriteRenderer.h"
#include "engine/sdl/SdlPng.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "world/GroundStrata.h"
#include "world/OreMarks.h"
#include "world/WorldArt.h"

namespace {

int Brightness(dr::Rgba8 c) { return c.r + c.g + c.b; }
float Luminance(dr::Rgba8 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class WorldPictureTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    device = std::make_unique<dr::SoftwareRenderDevice>(width, height);
    ASSERT_TRUE(device);
    dr::Graphics::SetDevice(device.get());
    dr::SpriteAtlas::Reset();
    WorldArt::Paint();
    dr::SpriteAtlas::Build(*device);
    art = WorldArt::MakeTiles();
    map->landRuleTiles = {&art->ground};
    map->xiaoTiles = {&art->cracks[0], &art->cracks[1], &art->cracks[2]};
    int order = 0;
    for (dr::TileLayer* layer : {map->tilemap, map->oreTilemap, map->xiaoTilemap})
      layer->gameObject()->AddComponent<dr::TileLayerRenderer>()->sortingOrder = order++;
    auto* cam = dr::GameObject::Create("Camera")->AddComponent<dr::Camera>();
    cam->orthographicSize = halfHeight;
    cam->backgroundColor = dr::Color::Rgba8(12, 8, 8);
    camera = cam;
  }
  void TearDown() override {
    dr::Graphics::SetDevice(nullptr);
    WorldFixture::TearDown();
    dr::SpriteAtlas::Reset();
    device.reset();
  }
  dr::Image Frame() {
    dr::RenderSystem::Get().DrawFrame(*device);
    return device->ReadPixels();
  }
  // 360 px high at 32 px per unit on screen, unless a test sets other sizes.
  int width = 640, height = 360;
  float halfHeight = 5.625f;
  std::unique_ptr<dr::SoftwareRenderDevice> device;
  std::unique_ptr<WorldArt::Tiles> art;
  dr::Camera* camera = nullptr;
};

TEST_F(WorldPictureTest, GroundOreFacesAndCracksAreDrawnAtDepth) {
  MoveTo(-25);
  Settle();
  // A tunnel with an ore beside it, and a cracked cell.
  for (ItemAssets& r : map->LoadedMapItemAssets[3].tileItems)
    if (r.oreId > 0) r.oreId = 0;
  map->GetTileData({20, -25, 0}).oreId = 6;  // a ruby, still hidden
  map->GetTileData({20, -25, 0}).life = -1;
  map->SetTile({20, -25, 0}, &map->GetTileData({20, -25, 0}), true);
  map->GetTileData({21, -25, 0}).life = 0;
  map->SetTile({21, -25, 0}, nullptr, false);  // uncovers the ruby, facing right
  map->GetTileData({18, -25, 0}).life = 30;
  map->SetXiaoTile({18, -25, 0});
  camera->transform()->SetPosition({20.5f, -24.5f, -10});
  dr::Image img = Frame();
  const dr::Sprite* face = map->oreTilemap->GetSprite({20, -25});
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->name, "ore_face_6_mark") << "the ore marks are on by default";
  if (const char* out = std::getenv("DEEPRIG_SHOT_DIR"))
    dr::SavePng(img, std::string(out) + "/world_depth.png");

  auto pixelAt = [&](float wx, float wy) {
    dr::Vector3 s = camera->WorldToScreenPoint({wx, wy, 0});
    return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  dr::Rgba8 earth = pixelAt(15.5f, -23.5f);
  EXPECT_GT(earth.r, earth.b) << "earth is brown";
  dr::Rgba8 tunnel = pixelAt(21.5f, -24.5f);
  EXPECT_LT(tunnel.r + tunnel.g + tunnel.b, 60) << "the dug cell shows the dark background";
  // The ruby's face points right, at the dug cell: red gem pixels in the cell.
  int red = 0;
  for (int i = 0; i < 32; ++i)
    for (int k = 0; k < 32; ++k) {
      dr::Rgba8 p = pixelAt(20 + i / 32.f, -25 + k / 32.f);
      if (p.r > 150 && p.g < 80 && p.b < 110) ++red;
    }
  EXPECT_GT(red, 20) << "no ruby face drawn";
  int dark = 0;
  for (int i = 0; i < 32; ++i)
    for (int k = 0; k < 32; ++k) {
      dr::Rgba8 p = pixelAt(18 + i / 32.f, -25 + k / 32.f);
      if (p.r * 10 < earth.r * 6) ++dark;  // much darker than the earth
    }
  EXPECT_GT(dark, 8) << "no crack drawn";
}

TEST(GroundStrata, BeginWhereTheGenerationChanges) {
  GroundStrata::Generation g;  // nine ores over 5000, as the world generates
  EXPECT_EQ(GroundStrata::Starts(g),
            (std::vector<int>{0, 101, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4800}));
  g.oreCount = 3;  // favourites at 1250 and 2500 (the first ore's is 0)
  g.hazardDepth = 200;
  EXPECT_EQ(GroundStrata::Starts(g), (std::vector<int>{0, 201, 501, 1250, 2500, 3300}));
  g.oreCount = 0;
  EXPECT_EQ(GroundStrata::Starts(g), (std::vector<int>{0, 201, 501}));
  // Generation depth 101 is the first row with hazards: world row y = -92.
  EXPECT_EQ(GroundStrata::WorldDepth(101), 92);
}

TEST_F(WorldPictureTest, StrataChangeWhereHazardsBeginAndEveryCellIsOneBlock) {
  const GroundRuleTile& rule = art->ground;
  // Sub-cells of the world rows y = -91 (generation depth 100) and y = -92 (101).
  const auto* above = rule.StageFor({0, 2 * -91});
  const auto* below = rule.StageFor({0, 2 * -92 + 1});
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(above, &rule.stages[0]);
  EXPECT_EQ(below, &rule.stages[1]);
  EXPECT_EQ(rule.StageFor({0, 2 * -3700}), &rule.stages[8]) << "dark basalt from 3500";
  EXPECT_EQ(rule.StageFor({0, 2 * -9000}), &rule.stages.back()) << "the barren deep";

  // Inside solid ground the four sub-cells of one world cell are the four
  // quarters of one look, or of its mirror image (the left quarters then
  // show the look's right ones, flipped), so no sub-cell seam cuts a cell.
  MoveTo(-25);
  Settle();
  for (ItemAssets& r : map->LoadedMapItemAssets[3].tileItems) r.oreId = 0;
  int mirrored = 0;
  for (int x = 4; x <= 34; ++x) {
    const dr::TileLook tl = rule.GetLook(*map->tilemap, {2 * x, 2 * -25 + 1});
    const dr::TileLook tr = rule.GetLook(*map->tilemap, {2 * x + 1, 2 * -25 + 1});
    const dr::TileLook bl = rule.GetLook(*map->tilemap, {2 * x, 2 * -25});
    const dr::TileLook br = rule.GetLook(*map->tilemap, {2 * x + 1, 2 * -25});
    ASSERT_TRUE(tl.sprite && tr.sprite && bl.sprite && br.sprite);
    const std::string look = tl.sprite->name.substr(0, tl.sprite->name.size() - 1);
    const bool flip = tl.flipX;
    mirrored += flip;
    EXPECT_EQ(tl.sprite->name, look + (flip ? "1" : "0"));
    EXPECT_EQ(tr.sprite->name, look + (flip ? "0" : "1"));
    EXPECT_EQ(bl.sprite->name, look + (flip ? "3" : "2"));
    EXPECT_EQ(br.sprite->name, look + (flip ? "2" : "3"));
    for (const dr::TileLook& q : {tr, bl, br}) EXPECT_EQ(q.flipX, flip);
  }
  EXPECT_GT(mirrored, 3);
  EXPECT_LT(mirrored, 28);
  // The rock goes on past the world's sides: no tunnel rim along them.
  for (int sub : {0, 79}) {
    const dr::Sprite* side = rule.GetLook(*map->tilemap, {sub, 2 * -25}).sprite;
    ASSERT_NE(side, nullptr);
    EXPECT_NE(side->name.find("_cell"), std::string::npos) << side->name;
  }
}

TEST_F(WorldPictureTest, OreFacesStandOutOnEveryStratumAndCracksDeepenWithWear) {
  // Coal, the darkest ore, uncovered at the top and at the bottom of the world.
  for (float depth : {-25.f, -4995.f}) {
    SCOPED_TRACE(depth);
    MoveTo(depth);
    Settle();
    const int y = static_cast<int>(depth), band = map->BandOf(y);
    for (ItemAssets& r : map->LoadedMapItemAssets[band].tileItems)
      if (r.oreId != 0) r.oreId = 0, r.life = -1;
    map->GetTileData({20, y, 0}) = ItemAssets{};
    map->GetTileData({20, y, 0}).oreId = 1;
    map->SetTile({20, y, 0}, &map->GetTileData({20, y, 0}), true);
    map->GetTileData({20, y + 1, 0}).life = 0;
    map->SetTile({20, y + 1, 0}, nullptr, false);  // opens above: the face points up
    camera->transform()->SetPosition({20.5f, y + 0.5f, -10});
    dr::Image img = Frame();
    auto pixelAt = [&](float wx, float wy) {
      dr::Vector3 p = camera->WorldToScreenPoint({wx, wy, 0});
      return img.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Against the plain ground beside it, the face's gems and their outline
    // stand out by far more than the earth's own grain.
    const dr::Rgba8 earth = pixelAt(16.5f, y + 0.5f);
    int standing = 0;
    for (int i = 0; i < 32; ++i)
      for (int k = 0; k < 32; ++k)
        if (std::abs(Brightness(pixelAt(20 + i / 32.f, y + k / 32.f)) - Brightness(earth)) > 150)
          ++standing;
    EXPECT_GT(standing, 60);
  }

  // The three crack stages on plain ground: each heavier one darkens more.
  MoveTo(-25);
  Settle();
  camera->transform()->SetPosition({20.5f, -24.5f, -10});
  int last = 0;
  for (double life : {100.0, 70.0, 40.0, 10.0}) {
    ItemAssets& r = map->GetTileData({18, -25, 0});
    r.oreId = 0;
    r.life = life;
    map->xiaoTilemap->SetTile({18, -25}, nullptr);
    map->SetXiaoTile({18, -25, 0});
    dr::Image img = Frame();
    int dark = 0;
    for (int i = 0; i < 32; ++i)
      for (int k = 0; k < 32; ++k) {
        dr::Vector3 p = camera->WorldToScreenPoint({18 + i / 32.f, -25 + k / 32.f, 0});
        if (Brightness(img.At(static_cast<int>(p.x), static_cast<int>(p.y))) < 120) ++dark;
      }
    if (life < 100) {
      EXPECT_GT(dark, last) << "life " << life;
    }
    last = dark;
  }
}

/// The world as the game draws it at 1280 x 720 (45 px a cell, so cell
/// edges fall on half pixels too), with the wall behind dug cells.
class WorldLookTest : public WorldPictureTest {
 protected:
  void SetUp() override {
    width = 1280;
    height = 720;
    halfHeight = 8;
    WorldPictureTest::SetUp();
    art->wall.terrain = map->tilemap;
    auto* backdrop = dr::GameObject::Create("Wall")->AddComponent<dr::TiledSpriteRenderer>();
    art->wall.Attach(*backdrop);
    backdrop->size = {200, 40};
    backdrop->sortingOrder = -1;
    wall = backdrop;
  }
  void Follow(float x, float y) {
    camera->transform()->SetPosition({x, y, -10});
    wall->transform()->SetPosition({x, y, 0});
  }
  /// A world cell's pixels on the frame: [x0, x1) x [y0, y1).
  struct Box {
    int x0, y0, x1, y1;
  };
  Box CellBox(int x, int y) const {
    const dr::Vector3 a = camera->WorldToScreenPoint({static_cast<float>(x), y + 1.f, 0});
    const dr::Vector3 b = camera->WorldToScreenPoint({x + 1.f, static_cast<float>(y), 0});
    return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
            static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y))};
  }
  bool Solid(int x, int y) const {
    for (int i = 0; i < 2; ++i)
      for (int k = 0; k < 2; ++k)
        if (!map->tilemap->HasTile({2 * x + i, 2 * y + k})) return false;
    return !map->oreTilemap->HasTile({x, y});
  }
  /// Digs world cells (x, top) … (x, top - rows + 1) as the drill does.
  void DigShaft(int x, int top, int rows) {
    for (int y = top; y > top - rows; --y) {
      map->GetTileData({x, y, 0}).life = 0;
      map->SetTile({x, y, 0}, nullptr, false);
    }
  }
  dr::TiledSpriteRenderer* wall = nullptr;
};

// What a player sees underground, measured on the frame: solid ground with
// no grid in it, a dug shaft with a textured dark wall, and strata that
// differ by depth. Screenshots go to DEEPRIG_SHOT_DIR when it is set.
TEST_F(WorldLookTest, GroundShowsNoGridAndAShaftShowsItsWall) {
  struct Seen {
    int depth;
    float r, g, b;
  };
  std::vector<Seen> seen;
  for (int depth : {20, 150, 400, 1500, 3000}) {
    SCOPED_TRACE(depth);
    MoveTo(static_cast<float>(-depth));
    Settle();
    const int top = -depth + 2;
    DigShaft(20, top, 6);
    Follow(20.5f, top - 2.5f);
    const dr::Image img = Frame();
    if (const char* out = std::getenv("DEEPRIG_SHOT_DIR"))
      dr::SavePng(img, std::string(out) + "/ground_" + std::to_string(depth) + ".png");

    // The grid: the pixel columns and rows on the edges of cells of solid
    // ground (with solid ground all round) against the cells' insides.
    double edgeColumns = 0, edgeRows = 0, inside = 0, r = 0, g = 0, b = 0;
    long nColumns = 0, nRows = 0, nInside = 0;
    for (int y = top + 6; y >= top - 10; --y)
      for (int x = 1; x < 39; ++x) {
        bool around = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) around = around && Solid(x + dx, y + dy);
        const Box c = CellBox(x, y);
        if (!around || c.x0 < 0 || c.y0 < 0 || c.x1 > img.width || c.y1 > img.height) continue;
        for (int py = c.y0; py < c.y1; ++py)
          for (int px = c.x0; px < c.x1; ++px) {
            const dr::Rgba8 p = img.At(px, py);
            const float l = Luminance(p);
            const bool column = px == c.x0 || px == c.x1 - 1, row = py == c.y0 || py == c.y1 - 1;
            if (column) edgeColumns += l, ++nColumns;
            if (row) edgeRows += l, ++nRows;
            if (px >= c.x0 + 3 && px < c.x1 - 3 && py >= c.y0 + 3 && py < c.y1 - 3)
              inside += l, ++nInside, r += p.r, g += p.g, b += p.b;
          }
      }
    ASSERT_GT(nInside, 20000) << "too little solid ground in view";
    const double mean = inside / nInside;
    EXPECT_NEAR(edgeColumns / nColumns / mean, 1.0, 0.05) << "cell edges show as columns";
    EXPECT_NEAR(edgeRows / nRows / mean, 1.0, 0.05) << "cell edges show as rows";
    seen.push_back({depth, static_cast<float>(r / nInside), static_cast<float>(g / nInside),
                    static_cast<float>(b / nInside)});

    // The shaft: its wall is darker than the ground and textured, with no
    // pixel as bright as the ground's own mean.
    std::vector<float> wallLight;
    for (int y = top; y > top - 6; --y) {
      const Box c = CellBox(20, y);
      for (int py = c.y0 + 2; py < c.y1 - 2; ++py)
        for (int px = c.x0 + 2; px < c.x1 - 2; ++px) wallLight.push_back(Luminance(img.At(px, py)));
    }
    double sum = 0, squares = 0;
    for (float l : wallLight) sum += l, squares += static_cast<double>(l) * l;
    const double wallMean = sum / wallLight.size();
    const double spread = std::sqrt(squares / wallLight.size() - wallMean * wallMean);
    EXPECT_GE(spread, 6.0) << "the shaft's wall is flat";
    EXPECT_LT(wallMean, 0.6 * mean) << "the shaft is not darker than the ground";
    EXPECT_LT(*std::max_element(wallLight.begin(), wallLight.end()), mean);
    // The wall is in shadow against the ground and lighter in the middle.
    const Box mid = CellBox(20, top - 3);
    double side = 0, centre = 0;
    for (int py = mid.y0; py < mid.y1; ++py) {
      side += Luminance(img.At(mid.x0 + 1, py)) + Luminance(img.At(mid.x1 - 2, py));
      centre += 2 * Luminance(img.At((mid.x0 + mid.x1) / 2, py));
    }
    EXPECT_LT(side, 0.8 * centre) << "no shadow along the shaft's sides";
    // The ground is outlined where it meets the shaft, and only there.
    const Box rightWall = CellBox(21, top - 3);
    double rim = 0;
    for (int py = rightWall.y0 + 2; py < rightWall.y1 - 2; ++py)
      rim += Luminance(img.At(rightWall.x0, py));
    EXPECT_LT(rim / (rightWall.y1 - rightWall.y0 - 4), 0.7 * mean) << "no rim on the shaft's side";
  }
  // Strata by depth: 20 topsoil, 150 and 400 red clay, 1500 grey stone,
  // 3000 amethyst slate; a change of stratum changes the colour plainly.
  auto apart = [](const Seen& a, const Seen& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_GT(apart(seen[0], seen[1]), 15);
  EXPECT_LT(apart(seen[1], seen[2]), 8) << "one stratum from 101 to 500";
  EXPECT_GT(apart(seen[2], seen[3]), 15);
  EXPECT_GT(apart(seen[3], seen[4]), 15);
}

// Every ore on the walls of a gallery and as a loose piece in it: faces are
// veins across a clear share of their cell with a highlight, pieces are not
// faces, and with the ore marks on each ore also shows a shape of its own.
TEST_F(WorldLookTest, OreFacesShineAndEveryOreCarriesAMarkOfItsOwn) {
  MoveTo(-25);
  Settle();
  const int floor = -26;
  for (int x = 5; x <= 35; ++x)
    for (int y : {floor, floor + 1}) {
      ItemAssets& r = map->GetTileData({x, y, 0});
      r.oreId = 0;
      r.life = 0;
      map->SetTile({x, y, 0}, nullptr, true);
    }
  // Ore k's face on the ceiling at x = 4k + 2 (turned down, toward the
  // gallery) and on the floor at x = 4k + 3 (turned up); its piece between.
  std::vector<dr::SpriteRenderer*> pieces;
  for (int k = 1; k <= WorldArt::kOres; ++k) {
    for (auto [x, y] : {std::pair{3 * k + 4, floor + 2}, std::pair{3 * k + 5, floor - 1}}) {
      ItemAssets& r = map->GetTileData({x, y, 0});
      r = ItemAssets{};
      r.oreId = k;
      map->SetTile({x, y, 0}, &r, true);
    }
    auto* piece = dr::GameObject::Create("Piece")->AddComponent<dr::SpriteRenderer>();
    piece->transform()->SetPosition({3 * k + 5.5f, floor + 0.4f, 0});
    piece->sortingOrder = 5;
    pieces.push_back(piece);
  }
  Follow(20.5f, floor + 0.5f);
  auto showPieces = [&] {
    for (int k = 1; k <= WorldArt::kOres; ++k)
      pieces[static_cast<size_t>(k - 1)]->sprite = OreMarks::Piece(*ores->GetAssetsById(k));
  };
  dr::Preferences prefs(folder.Path() + "/look-prefs.json");
  OreMarks::UseStore(&prefs);
  prefs.SetInt(OreMarks::kPrefKey, 0);
  if (OreMarks::Refresh()) map->ShowOreMarks();
  showPieces();
  const dr::Image plain = Frame();
  map->oreTilemap->gameObject()->GetComponent<dr::TileLayerRenderer>()->SetEnabled(false);
  const dr::Image noFaces = Frame();
  map->oreTilemap->gameObject()->GetComponent<dr::TileLayerRenderer>()->SetEnabled(true);
  // The default is on; a store without the key shows them.
  prefs.DeleteKey(OreMarks::kPrefKey);
  EXPECT_TRUE(OreMarks::Refresh());
  map->ShowOreMarks();
  showPieces();
  const dr::Image marked = Frame();
  OreMarks::UseStore(nullptr);
  OreMarks::Refresh();
  if (const char* out = std::getenv("DEEPRIG_SHOT_DIR")) {
    dr::SavePng(marked, std::string(out) + "/ores_marked.png");
    dr::SavePng(plain, std::string(out) + "/ores_plain.png");
  }

  for (int k = 1; k <= WorldArt::kOres; ++k) {
    SCOPED_TRACE(k);
    for (auto [x, y] : {std::pair{3 * k + 4, floor + 2}, std::pair{3 * k + 5, floor - 1}}) {
      EXPECT_EQ(map->oreTilemap->GetSprite({x, y})->name,
                "ore_face_" + std::to_string(k) + "_mark");
      const Box c = CellBox(x, y);
      int ore = 0, glint = 0, mark = 0;
      for (int py = c.y0; py < c.y1; ++py)
        for (int px = c.x0; px < c.x1; ++px) {
          ore += plain.At(px, py) != noFaces.At(px, py);
          const dr::Rgba8 p = plain.At(px, py);
          glint += p.r > 235 && p.g > 235 && p.b > 235;
          mark += marked.At(px, py) != plain.At(px, py);
        }
      const int area = (c.x1 - c.x0) * (c.y1 - c.y0);
      EXPECT_GT(ore, area * 3 / 10) << "the face covers too little of its cell";
      EXPECT_LT(ore, area * 8 / 10) << "the face hides the rock it lies in";
      EXPECT_GT(glint, 0) << "no highlight";
      EXPECT_GT(mark, area / 20) << "no mark on the face";
    }
    EXPECT_NE(pieces[static_cast<size_t>(k - 1)]->sprite->name,
              map->oreTilemap->GetSprite({3 * k + 4, floor + 2})->name);
  }

  // The marks are told apart by shape alone, a face turned a quarter
  // included: the marked face minus the plain one, from the atlas.
  const auto& pages = dr::SpriteAtlas::Pages();
  const auto textures = dr::SpriteAtlas::PageTextures();
  auto texel = [&](const dr::Sprite* s, int x, int y) {
    const size_t page = static_cast<size_t>(
        std::find(textures.begin(), textures.end(), s->texture) - textures.begin());
    return pages[page].At(static_cast<int>(s->rect.x) + x, static_cast<int>(s->rect.y) + y);
  };
  std::vector<std::set<std::pair<int, int>>> shapes;
  for (int k = 1; k <= WorldArt::kOres; ++k) {
    const std::string name = "ore_piece_" + std::to_string(k);
    const dr::Sprite* with = dr::SpriteAtlas::Get(WorldArt::MarkedName(name));
    const dr::Sprite* without = dr::SpriteAtlas::Get(name);
    std::set<std::pair<int, int>> shape;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        if (const dr::Rgba8 p = texel(with, x, y); p != texel(without, x, y) && p.r > 200)
          shape.insert({x, y});
    EXPECT_GE(shape.size(), 5u) << name;
    shapes.push_back(shape);
  }
  // A shape moved to its corner, so only the shape counts.
  auto cornered = [](const std::set<std::pair<int, int>>& s) {
    int x0 = 99, y0 = 99;
    for (auto [x, y] : s) x0 = std::min(x0, x), y0 = std::min(y0, y);
    std::set<std::pair<int, int>> c;
    for (auto [x, y] : s) c.insert({x - x0, y - y0});
    return c;
  };
  for (auto& shape : shapes) shape = cornered(shape);
  auto turned = [&cornered](const std::set<std::pair<int, int>>& s) {
    std::set<std::pair<int, int>> t;
    for (auto [x, y] : s) t.insert({-y, x});
    return cornered(t);
  };
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      auto t = shapes[b];
      for (int q = 0; q < 4; ++q, t = turned(t))
        EXPECT_NE(shapes[a], t) << "ores " << a + 1 << " and " << b + 1 << " share a mark";
    }
}

}  // namespace
