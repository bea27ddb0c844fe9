// The world as a player sees it at depth: ground, ore faces and cracks drawn
// into an offscreen frame.
#include <cstdlib>

#include "WorldFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdl/SdlPng.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "world/WorldArt.h"

namespace {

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
  dr::Rgba8 ground = pixelAt(15.5f, -23.5f);
  EXPECT_GT(ground.r, ground.b) << "earth is brown";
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
      if (p.r * 10 < ground.r * 6) ++dark;  // much darker than the earth
    }
  EXPECT_GT(dark, 8) << "no crack drawn";
}

}  // namespace
