#include "engine/tiles/TileLayerRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tiles/RuleTile.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLayer.h"

namespace dr {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kClear{0, 0, 0, 0};

/// 8x8 pieces (half a world unit at 16 px per unit). The outer corner is
/// red with its top-left 3x3 pixels cut away, so a wrong turn shows.
Image Piece(Rgba8 colour, bool roundedTopLeft = false) {
  Image img(8, 8, colour);
  if (roundedTopLeft)
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) img.At(x, y) = kClear;
  return img;
}

class TileLayerRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SpriteAtlas::Reset();
    device = std::make_unique<SoftwareRenderDevice>(64, 64);
    ASSERT_NE(device, nullptr);
    pieces.full = SpriteAtlas::Add("t_full", Piece(kGreen));
    pieces.edge = SpriteAtlas::Add("t_edge", Piece(kBlue));
    pieces.outerCorner = SpriteAtlas::Add("t_outer", Piece(kRed, true));
    pieces.innerCorner = SpriteAtlas::Add("t_inner", Piece(kYellow));
    SpriteAtlas::Build(*device);
    ground.SetCornerSet(pieces);

    // 64x64 pixels at 16 px per unit: the view spans world -2..2 both ways.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 2;
    camera->clearBackground = false;  // only the tiles draw
    GameObject* terrain = GameObject::Create("Terrain");
    layer = terrain->AddComponent<TileLayer>();
    layer->SetCellSize({0.5f, 0.5f});
    renderer = terrain->AddComponent<TileLayerRenderer>();
  }
  void TearDown() override {
    Engine::Get().Reset();
    SpriteAtlas::Reset();
  }
  Image Draw() {
    RenderSystem::Get().clearColor = Color::Black();
    RenderSystem::Get().DrawFrame(*device);
    return device->ReadPixels();
  }

  std::unique_ptr<SoftwareRenderDevice> device;
  RuleTile::CornerPieces pieces;
  RuleTile ground;
  TileLayer* layer = nullptr;
  TileLayerRenderer* renderer = nullptr;
};

TEST_F(TileLayerRendererTest, RuleTilePiecesLandOnTheirCellsTurnedTheRightWay) {
  // One world tile of ground at world (0..1, 1..2): sub-cells (0..1, 2..3).
  for (int y = 2; y < 4; ++y)
    for (int x = 0; x < 2; ++x) layer->SetTile({x, y}, &ground);
  // All four sub-cells are convex corners. On screen the tile spans pixels
  // x 32..47, y 0..15 (world y 2 is the top row).
  Image img = Draw();
  EXPECT_EQ(img.At(36, 4), kRed);  // top-left sub-cell, inside
  EXPECT_EQ(img.At(32, 0).r, 0);   // its rounded corner is cut away (background)
  EXPECT_EQ(img.At(39, 7), kRed);
  // Top-right sub-cell: the piece is turned so its cut corner is at the top right.
  EXPECT_EQ(img.At(47, 0).r, 0);
  EXPECT_EQ(img.At(40, 0), kRed);
  // Bottom-left: cut at the bottom left.
  EXPECT_EQ(img.At(32, 15).r, 0);
  EXPECT_EQ(img.At(32, 8), kRed);
  // Nothing drawn outside the tile.
  EXPECT_EQ(img.At(48, 4).r, 0);
  EXPECT_EQ(img.At(36, 16).r, 0);
}

TEST_F(TileLayerRendererTest, EdgesAndFullPiecesAfterTheGroundGrows) {
  // Ground over world x 0..2, y -2..2: left wall sub-cells at x 0, full inside.
  for (int y = -4; y < 4; ++y)
    for (int x = 0; x < 4; ++x) layer->SetTile({x, y}, &ground);
  Image img = Draw();
  EXPECT_EQ(img.At(36, 20), kBlue);   // sub-cell (0, 1): the wall facing left
  EXPECT_EQ(img.At(44, 20), kGreen);  // sub-cell (1, 1): inside
  // Dig one sub-cell: its neighbours change their looks on the next draw.
  layer->SetTile({1, 1}, nullptr);
  img = Draw();
  EXPECT_EQ(img.At(44, 20).g, 0);      // the dug cell shows the background
  EXPECT_EQ(img.At(52, 20), kBlue);    // sub-cell (2, 1) became a wall
  EXPECT_EQ(img.At(52, 28), kYellow);  // sub-cell (2, 0): concave corner
}

TEST_F(TileLayerRendererTest, DrawsOnlyCellsInViewInOneBatch) {
  Tile plain(pieces.full);
  // A band 80 cells wide at half-unit cells: 40 world units, far wider than the view.
  for (int y = -20; y < 0; ++y)
    for (int x = -40; x < 40; ++x) layer->SetTile({x, y}, &plain);
  Draw();
  // The view shows world x -2..2, y -2..0: 8 x 4 sub-cells (edges touching the
  // view may add one row or column each way).
  EXPECT_GE(renderer->lastQuadCount(), 32);
  EXPECT_LE(renderer->lastQuadCount(), 10 * 6);
  EXPECT_EQ(RenderSystem::Get().LastFrame().drawCalls, 1);
  EXPECT_TRUE(renderer->isVisible());
  // Moved out of view, its bounds tell the camera to skip it.
  renderer->transform()->localPosition = {0, 100, 0};
  Draw();
  EXPECT_FALSE(renderer->isVisible());
}

TEST_F(TileLayerRendererTest, NeighbouringCellsMeetWithoutAGapAtAnyCameraPosition) {
  // 45 px per unit as the game draws (720 rows of 16 world rows), so 22.5
  // per cell: a cell edge can land on half a pixel, where two cells that
  // round their shared edge apart leave a column bare.
  device = std::make_unique<SoftwareRenderDevice>(90, 90);
  SpriteAtlas::Build(*device);
  Camera::main()->orthographicSize = 1;
  Tile plain(pieces.full);
  // Cells by the world's origin, and where the rig digs, 20 units across and
  // 19 down, where floats have fewer bits left for the fraction.
  for (int y = -42; y < -34; ++y)
    for (int x = -8; x < 52; ++x) layer->SetTile({x, y}, &plain);
  int bare = 0;
  // Camera positions that put a cell edge on half a pixel, give or take the
  // last bits of a float: there rounding decides on which side the edge falls.
  const int edges[] = {-2, -1, 0, 1, 2, 41, 42, 43, 44, 45, 46};
  for (int edge : edges)
    for (int k = 1; k < 89 && bare == 0; k += 2) {
      const float exact = edge * 0.5f - (k + 0.5f - 45.f) / 45.f;
      float x = exact;
      for (int ulp = 0; ulp < 8; ++ulp) x = std::nextafter(x, 0.f);
      for (int ulp = 0; ulp < 16 && bare == 0; ++ulp, x = std::nextafter(x, 100.f)) {
        Camera::main()->transform()->localPosition = {x, -19.2f, -10};
        Image img = Draw();
        for (int px = 0; px < img.width; ++px)
          if (img.At(px, 45) != kGreen) {
            ++bare;
            ADD_FAILURE() << "pixel column " << px << " bare with the camera at x " << x;
          }
      }
    }
}

TEST_F(TileLayerRendererTest, TurnedCellsCoverTheirCellsExactlyWhenCellsAreNotWholePixels) {
  // At 22.5 px a cell, cells alternate 22 and 23 px. A quarter turn about
  // the cell's centre must still fill just the cell: a tunnel's side pieces
  // and the ore faces are turned, and a turned piece that took the cell's
  // sides the wrong way round left a short dark line at every other cell
  // boundary along a dug shaft.
  device = std::make_unique<SoftwareRenderDevice>(90, 90);
  SpriteAtlas::Build(*device);
  Camera::main()->orthographicSize = 1;
  Tile plain(pieces.full);
  for (int y = -8; y < 8; ++y)
    for (int x = -8; x < 8; ++x) {
      layer->SetTile({x, y}, &plain);
      // Every kind of turn side by side, the angle atan2 gives for "left" too.
      const float turns[] = {0, 90, 180, 270, -90, 90.00002f, -180, 450};
      layer->SetTransformRotation({x, y}, turns[static_cast<size_t>((x * 3 + y * 5) & 7)]);
    }
  for (float camera : {0.f, 0.25f / 45.f, 11.25f / 45.f, 0.5f / 45.f}) {
    Camera::main()->transform()->localPosition = {camera, camera, -10};
    Image img = Draw();
    int bare = 0;
    for (int py = 0; py < img.height; ++py)
      for (int px = 0; px < img.width; ++px)
        if (img.At(px, py) != kGreen && bare++ < 3)
          ADD_FAILURE() << "pixel " << px << ", " << py << " bare with the camera at " << camera;
    EXPECT_EQ(bare, 0);
  }
}

/// What the game's windows show of the ground: an ore layer of whole-unit
/// cells over the terrain's half-unit cells, the terrain alternating two
/// looks column by column so each of its cell edges shows.
class GroundEdgesTest : public TileLayerRendererTest {
 protected:
  /// Only a strip of the window is drawn, an eighth of its height around the
  /// band row that is looked at, with the camera an eighth as high: the
  /// pixels per unit (the window's height over 16 rows, exactly) and so every
  /// column's edges are the window's own, at an eighth of the work.
  void Build(int width, int height) {
    device = std::make_unique<SoftwareRenderDevice>(width, height / 8);
    green.sprite = pieces.full;
    blue.sprite = pieces.edge;
    red.sprite = SpriteAtlas::Add("t_ore", Piece(kRed));
    SpriteAtlas::Build(*device);
    Camera::main()->orthographicSize = 1;  // 16 rows over the whole window, as in the game
    GameObject* ore = GameObject::Create("Ore");
    oreLayer = ore->AddComponent<TileLayer>();
    oreLayer->SetCellSize({1, 1});
    ore->AddComponent<TileLayerRenderer>()->sortingOrder = 1;
    // A band one unit high over the world's 40 columns, ore over x 21..23.
    for (int y = -2; y < 0; ++y)
      for (int x = 0; x < 80; ++x) layer->SetTile({x, y}, x % 2 ? &blue : &green);
    for (int x = 21; x < 23; ++x) oreLayer->SetTile({x, -1}, &red);
  }
  /// Faults of one frame's middle band row: a column the ground leaves bare,
  /// or a sliver of the terrain's cell beside the ore where the ore's edge
  /// and the terrain's fell on different pixels.
  std::string Faults(float cameraX) {
    Camera::main()->transform()->localPosition = {cameraX, -0.5f, -10};
    Image img = Draw();
    const int row = img.height / 2;
    std::string faults;
    int bare = 0;
    for (int px = 0; px < img.width; ++px) {
      Rgba8 here = img.At(px, row);
      if (here == Rgba8{0, 0, 0, 255} && bare++ == 0)
        faults += " bare column " + std::to_string(px) + ";";
      if (px == 0 || px + 1 == img.width || here != kRed) continue;
      // The ore covers terrain cells 42 (green) to 45 (blue); beside it lie
      // 41 (blue) and 46 (green).
      Rgba8 before = img.At(px - 1, row), after = img.At(px + 1, row);
      if (before != kRed && before != kBlue) faults += " sliver left of the ore;";
      if (after != kRed && after != kGreen) faults += " sliver right of the ore;";
    }
    if (bare > 1) faults += " " + std::to_string(bare) + " bare columns in all;";
    return faults;
  }

  Tile green, blue, red;
  TileLayer* oreLayer = nullptr;
};

TEST_F(GroundEdgesTest, CellsAndLayersShareTheirEdgesInTheGamesWindows) {
  bool first = true;
  for (auto [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1366, 768}}) {
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    Build(width, height);
    const float ppu = height / 16.f;
    const float halfWidth = width / (2 * ppu);
    // The camera held at the world's right end (where the game keeps it
    // when the rig is near the last column, and where the line was seen),
    // then positions that put a cell edge on half a pixel, give or take the
    // last bits of a float, as far as the game lets the camera go.
    std::vector<float> cameras{40 - halfWidth, halfWidth};
    for (int edge = 41; edge < 47; ++edge)
      for (int k = 1; k < width; k += 97) {
        float x = edge * 0.5f - (k + 0.5f - width / 2.f) / ppu;
        if (x < halfWidth || x > 40 - halfWidth) continue;
        for (int ulp = 0; ulp < 8; ++ulp) x = std::nextafter(x, 0.f);
        for (int ulp = 0; ulp < 16; ++ulp, x = std::nextafter(x, 100.f)) cameras.push_back(x);
      }
    int failed = 0;
    for (float x : cameras)
      if (std::string f = Faults(x); !f.empty() && ++failed <= 5)
        ADD_FAILURE() << width << "x" << height << ", camera x " << x << ":" << f;
    EXPECT_EQ(failed, 0) << "frames with faults of " << cameras.size() << " at " << width << "x"
                         << height;
  }
}

}  // namespace
}  // namespace dr
