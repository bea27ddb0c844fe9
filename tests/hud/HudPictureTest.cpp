// The head-up display as a player sees it, drawn on the offscreen SDL device
// with the game's CJK font at a laptop and a phone size: numbers and captions
// are lit, each icon has its colour, and the hold buttons show their faces
// and captions.
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "HudFixture.h"
#include "data/PlayerData.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "hud/HudArt.h"
#include "hud/HudTemplates.h"
#include "hud/MessageArt.h"
#include "support/OffscreenScreen.h"

namespace {

using dr::Rect;
using dr::Rgba8;

struct Size {
  int w, h;
};

class HudPictureTest : public HudTest, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    Clean();
    ASSERT_TRUE(dr::test::OpenOffscreenScreen(device, raster, GetParam().w, GetParam().h));
    MessageArt::Paint();
    HudArt::Paint();
    dr::SpriteAtlas::Build(*device);
    manager = MessageTemplates::CreateOverlay();
    hud = HudTemplates::CreateHud();
    HudTemplates::ConnectLabels(hud, *manager);
    dr::RenderSystem::Get().clearColor = dr::Color::Rgba8(92, 70, 48);  // dug earth
    dr::RenderSystem::Get().SetPresent(false);
  }
  void TearDown() override {
    dr::RenderSystem::Get().SetPresent(true);
    dr::Engine::Get().Reset();  // labels free their textures while the device lives
    Clean();
    raster.reset();
    device.reset();
  }
  dr::Image Shot(const std::string& name) {
    Frame();
    dr::Image img = device->ReadPixels();
    if (const char* dir = std::getenv("DEEPRIG_SHOT_DIR"))
      dr::SavePng(img, std::string(dir) + "/" + name + "_" + std::to_string(GetParam().w) + ".png");
    return img;
  }
  static Rect RectOf(dr::Component* c) {
    return c->GetComponent<dr::ui::RectTransform>()->screenRect();
  }
  static Rect RectOf(dr::Transform* t) {
    return t->gameObject()->GetComponent<dr::ui::RectTransform>()->screenRect();
  }
  static float Share(const dr::Image& img, const Rect& r, const std::function<bool(Rgba8)>& pred) {
    return static_cast<float>(dr::test::CountPixels(img, r, pred)) / (r.w * r.h);
  }
  static bool Bright(Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; }
  /// The HUD object at `path`; a missing one fails the test here, not in a crash.
  dr::Transform* Find(const char* path) const {
    dr::Transform* t = hud.root->transform()->Find(path);
    if (!t) throw std::runtime_error(std::string("no HUD object ") + path);
    return t;
  }
  float Scale() const { return GetParam().h / 720.f; }

  std::unique_ptr<dr::SoftwareRenderDevice> device;
  std::unique_ptr<dr::SdlTextRasterizer> raster;
  HudParts hud;
};

TEST_P(HudPictureTest, NumbersCaptionsAndIconsRead) {
  PlayerData d;
  d.life = 57.9;
  d.lifeMax = 120;
  d.oli = 80.2;
  d.oliMax = 100;
  d.coin = 12480;
  d.goldCoin = 36;
  d.ores = {{1, 7}};
  d.hartLife = 87.5;
  manager->WriteLabels(-128, d);
  dr::Image img = Shot("hud");

  // Each number is drawn in full inside its own box, big enough to read.
  for (dr::ui::Text* label : {hud.spaceText, hud.lifeText, hud.oliText, hud.coinText,
                              hud.goldCoinText, hud.countText, hud.hartLifeText}) {
    const Rect r = RectOf(label);
    EXPECT_GE(r.h, 36 * Scale()) << label->gameObject()->name;
    EXPECT_LE(label->textureSize().x, r.w) << label->gameObject()->name << " fits its box";
    EXPECT_GT(dr::test::CountPixels(img, r, Bright), 60 * Scale() * Scale())
        << label->gameObject()->name;
  }
  for (const char* caption :
       {"Stats/SpaceCaption", "Stats/LifeCaption", "Stats/OliCaption", "Stats/CountCaption",
        "Stats/CoinCaption", "Stats/GoldCoinCaption", "Stats/HartLifeCaption"}) {
    const Rect r = RectOf(Find(caption));
    EXPECT_GT(dr::test::CountPixels(img, r, [](Rgba8 p) { return p.b > 180 && p.g > 160; }),
              40 * Scale())
        << caption;
  }

  // The icons, each in its own colour.
  struct Icon {
    const char* path;
    std::function<bool(Rgba8)> colour;
  };
  const Icon icons[] = {
      {"Stats/LifeIcon", [](Rgba8 p) { return p.r > 170 && p.g < 110 && p.b < 120; }},
      {"Stats/OliIcon", [](Rgba8 p) { return p.r > 200 && p.g > 100 && p.b < 90; }},
      {"Stats/CoinIcon", [](Rgba8 p) { return p.b > 200 && p.g > 150 && p.r < 190; }},
      {"Stats/GoldCoinIcon", [](Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 110; }},
      {"Stats/SpaceIcon", [](Rgba8 p) { return p.b > 200 && p.r < 180; }},
      {"Stats/CountIcon", [](Rgba8 p) { return p.r > 140 && p.r > p.g + 30 && p.g > p.b + 20; }},
      {"Stats/HartLifeIcon", [](Rgba8 p) { return p.r > 150 && p.g < 120; }},
  };
  for (const Icon& icon : icons)
    EXPECT_GT(Share(img, RectOf(Find(icon.path)), icon.colour), 0.08f) << icon.path;

  // The hold buttons: a blue and an orange round face with a white caption.
  const Rect fly = RectOf(hud.fly), drill = RectOf(hud.drill);
  EXPECT_GT(Share(img, fly, [](Rgba8 p) { return p.b > p.r + 60; }), 0.45f);
  EXPECT_GT(Share(img, drill, [](Rgba8 p) { return p.r > p.b + 80 && p.g > p.b; }), 0.45f);
  for (const char* caption : {"Fly/FlyText", "Drill/DrillText", "Menu/MenuText"})
    EXPECT_GT(dr::test::CountPixels(img, RectOf(Find(caption)), Bright), 100 * Scale() * Scale())
        << caption;
  // Round faces leave their corners to the scene behind them.
  EXPECT_EQ(img.At(int(fly.x + 2), int(fly.y + 2)), img.At(int(fly.x - 4), int(fly.y - 4)));

  // The stick: a light knob in the middle of a see-through ring.
  const Rect knob = RectOf(hud.stick->handle.Get());
  EXPECT_GT(Share(img, {knob.x + knob.w / 3, knob.y + knob.h / 3, knob.w / 3, knob.h / 3},
                  [](Rgba8 p) { return p.r > 160 && p.b > 170; }),
            0.8f);
  const Rect base = RectOf(hud.stick->background.Get());
  // Between the rim and the guide ring, away from the chevrons.
  const Rgba8 ringInside = img.At(int(base.x + base.w * 0.78f), int(base.y + base.h * 0.78f));
  EXPECT_LT(ringInside.r, 92) << "the ring darkens the earth behind it";
  EXPECT_GT(ringInside.r, 20) << "but lets it show through";
}

TEST_P(HudPictureTest, StickKnobFollowsTheThumb) {
  Shot("hud_idle");
  const Rect base = RectOf(hud.stick->background.Get());
  const Rect rest = RectOf(hud.stick->handle.Get());
  hud.stick->SimulateDeflect(0, 1);
  dr::Image pushed = Shot("hud_stick_up");
  const Rect up = RectOf(hud.stick->handle.Get());
  EXPECT_LT(up.y, rest.y - base.h / 5) << "the knob moves up";
  EXPECT_GE(up.y, base.y) << "and stays inside the ring";
  EXPECT_GT(Share(pushed, {up.x + up.w / 3, up.y + up.h / 3, up.w / 3, up.h / 3},
                  [](Rgba8 p) { return p.r > 160 && p.b > 170; }),
            0.8f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPictureTest,
                         ::testing::Values(Size{1280, 720}, Size{2400, 1080}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.w) + "x" +
                                  std::to_string(screen.param.h);
                         });

}  // namespace
