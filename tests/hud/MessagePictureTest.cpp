// Messages as a player sees them, drawn on the offscreen SDL device with the
// game's CJK font: a tip's Chinese text is lit inside its panel, a warning is
// red and orange, and an open dialog covers everything beneath it.
#include <cstdlib>
#include <functional>
#include <memory>

#include "HudFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Text.h"
#include "hud/MessageArt.h"
#include "support/OffscreenScreen.h"

namespace {

class MessagePictureTest : public HudTest {
 protected:
  void SetUp() override {
    Clean();
    ASSERT_TRUE(dr::test::OpenOffscreenScreen(device, raster));
    MessageArt::Paint();
    dr::SpriteAtlas::Build(*device);
    manager = MessageTemplates::CreateOverlay();
    dr::RenderSystem::Get().clearColor = dr::Color::Rgba8(70, 120, 60);  // a grassy backdrop
    dr::RenderSystem::Get().SetPresent(false);
  }
  void TearDown() override {
    dr::RenderSystem::Get().SetPresent(true);
    dr::Engine::Get().Reset();  // labels free their textures while the device lives
    Clean();
    raster.reset();
    device.reset();
  }
  dr::Image Shot(const char* name) {
    Frame();
    dr::Image img = device->ReadPixels();
    if (const char* dir = std::getenv("DEEPRIG_SHOT_DIR"))
      dr::SavePng(img, std::string(dir) + "/" + name + ".png");
    return img;
  }
  static dr::Rect RectOf(dr::Component* c) {
    dr::ui::EventSystem::Get().UpdateLayouts();
    return c->GetComponent<dr::ui::RectTransform>()->screenRect();
  }
  static bool Bright(dr::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; }

  std::unique_ptr<dr::SoftwareRenderDevice> device;
  std::unique_ptr<dr::SdlTextRasterizer> raster;
};

TEST_F(MessagePictureTest, TipTextIsReadableAndADialogCoversIt) {
  UITips* tip = manager->Tips({"背包已满！"});
  CZTips* warning = manager->CzTips({"基地正在遭受攻击，请立即返回！", 6});
  dr::Image tips = Shot("messages_tips");
  dr::Rect label = RectOf(tip->text.Get());
  dr::Rect panel = RectOf(tip);

  EXPECT_GE(tip->text->fontSize(), 28);
  EXPECT_GT(dr::test::CountPixels(tips, label, Bright), 300)
      << "five glyphs at 32 px light their boxes";
  EXPECT_LE(tip->text->textureSize().x, label.w) << "the panel fits around the text";
  EXPECT_LE(warning->text->textureSize().x, RectOf(warning->text.Get()).w);
  // The panel is a dark translucent box with a light rim, not the backdrop.
  dr::Rect inside{panel.x + 8, panel.y + 8, 14, panel.h - 16};
  EXPECT_EQ(dr::test::CountPixels(tips, inside,
                                  [](dr::Rgba8 p) { return p.b > p.g && p.r + p.g + p.b < 200; }),
            static_cast<int>(inside.w * inside.h));
  dr::Rect rim{panel.x + panel.w / 2, panel.y, 1, 3};
  EXPECT_GT(dr::test::CountPixels(tips, rim,
                                  [](dr::Rgba8 p) { return p.r > 160 && p.g > 170 && p.b > 190; }),
            0)
      << "a light rim";

  dr::Rect warnPanel = RectOf(warning);
  EXPECT_GT(dr::test::CountPixels(tips, warnPanel,
                                  [](dr::Rgba8 p) { return p.r > p.g + 60 && p.r > p.b + 60; }),
            warnPanel.w * warnPanel.h / 2)
      << "warnings read red and orange";
  EXPECT_GT(dr::test::CountPixels(tips, RectOf(warning->text.Get()),
                                  [](dr::Rgba8 p) { return p.r > 220 && p.g > 170 && p.b < 190; }),
            400)
      << "warm warning text";

  ModelInfo info;
  info.text = "请确认是否以[20金币]购买[炸弹]";
  info.noText = "取消";
  info.yesText = "购买";
  UIModel* dialog = manager->Model(info);
  dr::Image covered = Shot("messages_dialog");
  // Every pixel of the tip's glyphs now shows the dialog (its panel or the
  // dimmed backdrop); only its rim line may pass bright across them.
  int glyph = 0, stillBright = 0;
  for (int y = int(label.y); y < int(label.y + label.h); ++y)
    for (int x = int(label.x); x < int(label.x + label.w); ++x)
      if (Bright(tips.At(x, y))) {
        ++glyph;
        stillBright += Bright(covered.At(x, y));
      }
  ASSERT_GT(glyph, 300);
  EXPECT_LT(stillBright, glyph / 20) << "the dialog is drawn over the tip";
  EXPECT_GT(dr::test::CountPixels(covered, RectOf(dialog->text.Get()), Bright), 600)
      << "the question reads";
  auto* yes =
      dialog->transform()->Find("Panel/Yes")->gameObject()->GetComponent<dr::ui::RectTransform>();
  auto* no =
      dialog->transform()->Find("Panel/No")->gameObject()->GetComponent<dr::ui::RectTransform>();
  dr::Rect yesRect = yes->screenRect(), noRect = no->screenRect();
  EXPECT_GE(yesRect.w, 96);
  EXPECT_GE(yesRect.h, 64);
  EXPECT_GT(dr::test::CountPixels(covered, yesRect,
                                  [](dr::Rgba8 p) { return p.g > p.r + 40 && p.g > p.b + 40; }),
            yesRect.w * yesRect.h / 2)
      << "a green yes button";
  EXPECT_GT(dr::test::CountPixels(covered, yesRect, Bright), 150) << "its caption";
  EXPECT_GT(dr::test::CountPixels(covered, noRect, Bright), 150);
}

}  // namespace
