// The world as a player sees it at depth: ground, ore faces and cracks drawn
// into an offscreen frame.
#include <cstdlib>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdl/SdlPng.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "world/GroundStrata.h"
#include "world/WorldArt.h"

namespace {

int Brightness(dr::Rgba8 c) { return c.r + c.g + c.b; }

class WorldPictureTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    device = std::make_unique<dr::SoftwareRenderDevice>(640, 360);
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
    cam->orthographicSize = 5.625f;  // 360 px high at 32 px per unit on screen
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
  EXPECT_EQ(face->name, "ore_face_6");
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
  // quarters of one look, so the cell shows as one block with its own edges.
  MoveTo(-25);
  Settle();
  for (ItemAssets& r : map->LoadedMapItemAssets[3].tileItems) r.oreId = 0;
  for (int x = 10; x <= 14; ++x) {
    const auto tl = rule.GetLook(*map->tilemap, {2 * x, 2 * -25 + 1}).sprite;
    const auto tr = rule.GetLook(*map->tilemap, {2 * x + 1, 2 * -25 + 1}).sprite;
    const auto bl = rule.GetLook(*map->tilemap, {2 * x, 2 * -25}).sprite;
    const auto br = rule.GetLook(*map->tilemap, {2 * x + 1, 2 * -25}).sprite;
    ASSERT_TRUE(tl && tr && bl && br);
    const std::string look = tl->name.substr(0, tl->name.size() - 1);
    EXPECT_EQ(tl->name, look + "0");
    EXPECT_EQ(tr->name, look + "1");
    EXPECT_EQ(bl->name, look + "2");
    EXPECT_EQ(br->name, look + "3");
  }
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

}  // namespace
