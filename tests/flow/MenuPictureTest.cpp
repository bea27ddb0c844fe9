// The menu and the loading overlay as a player sees them, drawn on the
// offscreen SDL device with the game's font: the menu dims the game and its
// three captions are lit on their buttons; the loading bar is filled as far
// as the percentage says. DEEPRIG_SHOT_DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../engine/io/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/StateDump.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadScenes.h"
#include "flow/Menu.h"
#include "scenes/LoginScene.h"
#include "support/OffscreenScreen.h"

namespace {

// Renders real frames into a software device and judges them by counting pixels of a known colour
// inside the screen rectangle of a named object. Shot runs one engine frame and returns the
// picture, RectOf finds the area, and White or Amber decides which pixels count. The screen has to
// be open before the title's sprites are painted and the atlas is built on the device, so the
// order in SetUp matters.
class MenuPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    dr::FileSystem::SetDataFolder(folder_.Path());
    ASSERT_TRUE(dr::test::OpenOffscreenScreen(device, raster));
    LoginScene::Paint();
    dr::SpriteAtlas::Build(*device);
    LoadScenes::RegisterTemplate();
    dr::RenderSystem::Get().clearColor = kGame;
    dr::RenderSystem::Get().SetPresent(false);
  }
  // Order matters: the engine is reset first, then Clean takes the device and the text rasterizer
  // out of Graphics, and only then are the two objects freed.
  void TearDown() override {
    dr::RenderSystem::Get().SetPresent(true);
    dr::Engine::Get().Reset();  // labels free their textures while the device lives
    Clean();
    raster.reset();
    device.reset();
  }
  static void Clean() {
    dr::Engine::Get().Reset();
    dr::Graphics::SetDevice(nullptr);
    dr::Graphics::SetText(nullptr);
    dr::SpriteAtlas::Reset();
    dr::StateDump::ResetProviders();
    dr::Time::SetTimeScale(1);
  }
  // Runs a frame first, so changes made just before the call are in the picture. That frame also
  // moves a running load on by one step.
  dr::Image Shot(const char* name) {
    dr::Engine::Get().Frame(1.0 / 60);
    dr::Image img = device->ReadPixels();
    if (const char* dir = std::getenv("DEEPRIG_SHOT_DIR"))
      dr::SavePng(img, std::string(dir) + "/" + name + ".png");
    return img;
  }
  // Layouts are updated first, so the rectangle is current even when no frame has run since a
  // change. A missing object fails the test and gives an empty rectangle instead of a null access.
  static dr::Rect RectOf(const std::string& name) {
    dr::ui::EventSystem::Get().UpdateLayouts();
    dr::GameObject* go = dr::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<dr::ui::RectTransform>()->screenRect() : dr::Rect{};
  }
  // Neither test matches the game colour (90, 170, 80): its blue is far below 225 here, and its
  // red is below the 200 that Amber needs.
  static bool White(dr::Rgba8 p) { return p.r > 225 && p.g > 225 && p.b > 225; }
  static bool Amber(dr::Rgba8 p) { return p.r > 200 && p.g > 110 && p.g < 200 && p.b < 90; }

  static constexpr dr::Color kGame = dr::Color::Rgba8(90, 170, 80);  // a bright game behind
  dr::test::TempFolder folder_;
  std::unique_ptr<dr::SoftwareRenderDevice> device;
  std::unique_ptr<dr::SdlTextRasterizer> raster;
};

TEST_F(MenuPictureTest, TheOpenMenuDimsTheGameAndShowsItsThreeCaptions) {
  Menu* menu = Menu::Mount();
  dr::Image closed = Shot("menu_closed");
  dr::Rgba8 corner = closed.At(40, 680);
  EXPECT_NEAR(corner.g, 170, 4) << "the game shows while the menu is closed";
  EXPECT_GT(dr::test::CountPixels(closed, RectOf("Menu"), White), 60)
      << "the open button's caption";

  menu->Show();
  dr::Image open = Shot("menu_open");
  // The same point as in the closed picture, so the drop in green from about 170 comes from the
  // panel.
  dr::Rgba8 dimmed = open.At(40, 680);
  EXPECT_LT(dimmed.g, 100) << "the game is dimmed under the panel";
  for (const char* button : {"CloseMenu", "Sound", "BackToTitle"}) {
    SCOPED_TRACE(button);
    dr::Rect r = RectOf(button);
    EXPECT_GT(r.w, 300) << "a big button";
    EXPECT_GE(r.h, 90) << "thumb-sized";
    int lit = dr::test::CountPixels(open, r, White);
    EXPECT_GT(lit, 150) << "its caption is drawn";
    // For a button of 300 by 90 the limit is 9000 pixels, so a caption passes with a count between
    // 150 and 9000, while a solid white box of 27000 fails.
    EXPECT_LT(lit, r.w * r.h / 3) << "as text, not as a white box";
  }
}

TEST_F(MenuPictureTest, TheLoadingBarIsFilledAsFarAsThePercentage) {
  dr::SceneManager::Register("Next", [](dr::Scene&) {});
  LoadScenes* overlay = LoadScenes::Begin(dr::Template(LoadScenes::kTemplate), "Next");
  ASSERT_NE(overlay, nullptr);
  dr::Rect bar = RectOf("m_Slider");
  // Looks at one pixel row at half the bar's height and counts its amber columns, which gives the
  // filled width in pixels.
  auto amberColumns = [&](const dr::Image& img) {
    int columns = 0;
    for (int x = int(bar.x); x < int(bar.x + bar.w); ++x)
      columns += Amber(img.At(x, int(bar.y + bar.h / 2)));
    return columns;
  };
  for (int i = 0; i < 24; ++i) dr::Engine::Get().Frame(1.0 / 60);
  ASSERT_EQ(overlay->displayed(), 24);
  overlay->SetLoadingPercentage(25);
  dr::Image quarter = Shot("loading_25");
  overlay->SetLoadingPercentage(75);
  dr::Image most = Shot("loading_75");
  int q = amberColumns(quarter), m = amberColumns(most);
  // The tolerance is five percentage points, so a one-percent climb during Shot's own frame does
  // not matter. A bar 400 wide may show 80 to 120 amber columns here.
  EXPECT_NEAR(q, bar.w * 0.25f, bar.w * 0.05f);
  EXPECT_NEAR(m, bar.w * 0.75f, bar.w * 0.05f);
  EXPECT_GT(dr::test::CountPixels(most, RectOf("m_Text"), White), 80) << "the percentage is drawn";
}

}  // namespace
