// The vehicle as the player sees it: painted components on their mounts, and
// a different component drawn after the equipment changes.
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdl/SdlPng.h"
#include "vehicle/VehicleFixture.h"

namespace {

// These tests render the scene in software and judge single pixels at points given relative to the
// vehicle. SetUp() needs its order: the device is created and set before the atlas is built on it,
// and the camera is aimed once the vehicle has come to rest. The camera is not moved afterwards,
// so two shots of a standing vehicle can be compared at the same world points.
class VehiclePictureTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    device = std::make_unique<dr::SoftwareRenderDevice>(320, 180);
    ASSERT_TRUE(device);
    dr::Graphics::SetDevice(device.get());
    dr::SpriteAtlas::Build(*device);
    auto* cam = dr::GameObject::Create("Camera")->AddComponent<dr::Camera>();
    // Half the view height: 180 / 64 = 2.8125 units, halved.
    cam->orthographicSize = 1.40625f;  // 180 px high at 64 px per unit
    cam->backgroundColor = dr::Color::Rgba8(10, 10, 16);
    camera = cam;
    Floor();
    Spawn();
    FramesUntil([&] { return pc->isGroud; });
    camera->transform()->SetPosition({Pos().x, Pos().y, -10});
  }
  void TearDown() override {
    // Graphics lets go of the device first and the atlas built on it is reset before the device is
    // destroyed, so neither is left pointing at a dead device.
    dr::Graphics::SetDevice(nullptr);
    VehicleFixture::TearDown();
    dr::SpriteAtlas::Reset();
    device.reset();
  }
  dr::Image Shot(const char* name) {
    dr::RenderSystem::Get().DrawFrame(*device);
    dr::Image img = device->ReadPixels();
    // Pictures are written just when this variable names a directory; the checks work on the
    // returned image either way.
    if (const char* out = std::getenv("DEEPRIG_SHOT_DIR"))
      dr::SavePng(img, std::string(out) + "/" + name);
    return img;
  }
  // The point must lie in view, within 2.5 units across and 1.4 up or down of the camera, because
  // the pixel position is not checked here.
  dr::Rgba8 PixelAt(const dr::Image& img, dr::Vector2 world) {
    dr::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  std::unique_ptr<dr::SoftwareRenderDevice> device;
  dr::Camera* camera = nullptr;
};

TEST_F(VehiclePictureTest, ComponentsAreDrawnAndSwapVisibly) {
  const dr::Vector2 c = Pos();
  dr::Image before = Shot("vehicle_start.png");
  // The vehicle faces right, so 0.2 to the left of its centre is hull and 0.55 to the right is the
  // drill.
  const dr::Rgba8 hull = PixelAt(before, {c.x - 0.2f, c.y + 0.05f});
  EXPECT_GT(hull.r, 150) << "the starting hull is yellow";
  EXPECT_GT(hull.g, 120);
  const dr::Rgba8 drill = PixelAt(before, {c.x + 0.55f, c.y});
  EXPECT_GT(drill.r + drill.g + drill.b, 200) << "a steel drill ahead";

  // A better head and body: the same places now show other colours.
  pc->data.headCompId = 16;
  pc->data.bodyCompId = 3;
  pc->data.carComp.push_back({16, "head_diamond", 1});
  pc->data.carComp.push_back({3, "body_armored", 1});
  // The changed ids and their new carComp entries take effect through Init(); the frame after it
  // runs before the second shot.
  pc->Init(false);
  Frame();
  dr::Image after = Shot("vehicle_upgraded.png");
  EXPECT_NE(PixelAt(after, {c.x - 0.2f, c.y + 0.05f}), hull);
  EXPECT_NE(PixelAt(after, {c.x + 0.55f, c.y}), drill);
}

TEST_F(VehiclePictureTest, DrillTurnsDown) {
  const dr::Vector2 c = Pos();
  dr::Input::SetKey(dr::KeyCode::S, true);
  Frame();
  dr::Image img = Shot("vehicle_drill_down.png");
  // The same 0.55 from the centre as the drill ahead, now measured downwards.
  const dr::Rgba8 below = PixelAt(img, {c.x, c.y - 0.55f});
  EXPECT_GT(below.r + below.g + below.b, 200) << "the drill points down";
}

}  // namespace
