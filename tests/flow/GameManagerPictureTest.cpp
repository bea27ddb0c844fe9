// The game services' widgets as a player sees them, drawn on the offscreen
// SDL device with the game's CJK font: the reward button's texts fit it, the
// game-over panel dims the whole screen, and the help chat's text fits its
// panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/sdl/SdlPng.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GameManagerWidgets.h"
#include "flow/GameOverText.h"
#include "hud/MessageArt.h"
#include "support/OffscreenScreen.h"

namespace {

class GameManagerPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    ASSERT_TRUE(dr::test::OpenOffscreenScreen(device, raster));
    MessageArt::Paint();
    GameManagerWidgets::PaintArt();
    dr::SpriteAtlas::Build(*device);
    dr::RenderSystem::Get().clearColor = dr::Color::Rgba8(70, 120, 60);
    dr::RenderSystem::Get().SetPresent(false);
    dr::Engine::ConstructionScope scope;
    gm = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
    dr::GameObject* hud = dr::GameObject::Create("HUD");
    dr::ui::RectTransform::Ensure(hud);
    hud->AddComponent<dr::ui::Canvas>();
    widgets = GameManagerWidgets::Mount(*gm, hud->transform());
  }
  void TearDown() override {
    dr::RenderSystem::Get().SetPresent(true);
    dr::Engine::Get().Reset();  // labels free their textures while the device lives
    dr::Graphics::SetDevice(nullptr);
    dr::Graphics::SetText(nullptr);
    dr::SpriteAtlas::Reset();
    raster.reset();
    device.reset();
  }
  dr::Image Shot(const char* name) {
    dr::Engine::Get().Frame(1.0 / 60);
    dr::Image img = device->ReadPixels();
    if (const char* dir = std::getenv("DEEPRIG_SHOT_DIR"))
      dr::SavePng(img, std::string(dir) + "/" + name + ".png");
    return img;
  }
  static dr::Rect RectOf(dr::GameObject* go) {
    dr::ui::EventSystem::Get().UpdateLayouts();
    return go->GetComponent<dr::ui::RectTransform>()->screenRect();
  }
  static dr::GameObject* Part(dr::GameObject* root, const char* name) {
    dr::Transform* t = root->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  static dr::ui::Text* TextOf(dr::GameObject* root, const char* name) {
    dr::GameObject* go = Part(root, name);
    return go ? go->GetComponent<dr::ui::Text>() : nullptr;
  }
  static bool Fits(dr::ui::Text* text) {
    const dr::Rect r = RectOf(text->gameObject());
    return text->textureSize().x <= r.w + 1 && text->textureSize().y <= r.h + 1;
  }

  std::unique_ptr<dr::SoftwareRenderDevice> device;
  std::unique_ptr<dr::SdlTextRasterizer> raster;
  GameManager* gm = nullptr;
  GameManagerWidgets::Mounted widgets;
};

TEST_F(GameManagerPictureTest, TheRewardButtonIsGoldThumbSizedAndItsTextsFit) {
  dr::GameObject* reward = dr::GameObject::Find("Reward");
  ASSERT_NE(reward, nullptr);
  dr::Engine::Get().Frame(1.0 / 60);
  widgets.chat->SetActive(false);  // a never-saved game opened it
  dr::Image shot = Shot("services_reward");
  const dr::Rect box = RectOf(reward);
  EXPECT_GE(box.h, 120);
  EXPECT_GE(box.w, 120);
  EXPECT_LE(box.x + box.w, 1280) << "on screen";
  // In the top row, left of the menu and tasks buttons, and above the
  // middle of the screen where the rig is.
  EXPECT_LE(box.x + box.w, 1280 - 310) << "left of the menu and tasks buttons";
  EXPECT_LE(box.y + box.h, 200) << "in the top row";
  EXPECT_TRUE(Fits(widgets.rewardLabel)) << widgets.rewardLabel->text();
  EXPECT_TRUE(Fits(TextOf(reward, "RewardCaption")));
  const int gold = dr::test::CountPixels(
      shot, box, [](dr::Rgba8 p) { return p.r > 200 && p.g > 110 && p.b < 90; });
  EXPECT_GT(gold, box.w * box.h / 4) << "a gold button, not the backdrop";

  widgets.rewardLabel->SetText("4:59");
  Shot("services_reward_countdown");
  EXPECT_TRUE(Fits(widgets.rewardLabel));
}

TEST_F(GameManagerPictureTest, TheGameOverPanelDimsTheScreenAndItsButtonsAreBig) {
  widgets.gameOverPlane->SetActive(true);
  dr::Image shot = Shot("services_game_over");
  // The corner, far from the panel, is the dimmed backdrop.
  const int dim =
      dr::test::CountPixels(shot, {0, 600, 100, 100}, [](dr::Rgba8 p) { return p.g < 70; });
  EXPECT_EQ(dim, 100 * 100);
  for (const char* name : {"Revive", "Reset"}) {
    dr::GameObject* button = Part(widgets.gameOverPlane, ("Panel/" + std::string(name)).c_str());
    ASSERT_NE(button, nullptr) << name;
    EXPECT_GE(RectOf(button).h, 96) << name;
    EXPECT_TRUE(Fits(TextOf(button, (std::string(name) + "Text").c_str()))) << name;
  }
  EXPECT_TRUE(Fits(TextOf(widgets.gameOverPlane, "Panel/GameOverTitle")));
  EXPECT_TRUE(Fits(TextOf(widgets.gameOverPlane, "Panel/GameOverHint")));

  // The longer texts of a fallen base (no rig here to read them from), on as
  // many lines as the wreck's: no word left alone on a third.
  const int wreckHintHeight = TextOf(widgets.gameOverPlane, "Panel/GameOverHint")->textureSize().y;
  auto* texts = widgets.gameOverPlane->GetComponent<GameOverText>();
  ASSERT_NE(texts, nullptr);
  texts->Write(20000);
  texts->SetEnabled(false);
  Shot("services_game_over_base");
  EXPECT_EQ(TextOf(widgets.gameOverPlane, "Panel/GameOverTitle")->text(), GameOverText::kBaseTitle);
  EXPECT_TRUE(Fits(TextOf(widgets.gameOverPlane, "Panel/GameOverTitle")));
  EXPECT_TRUE(Fits(TextOf(widgets.gameOverPlane, "Panel/GameOverHint")));
  EXPECT_LE(TextOf(widgets.gameOverPlane, "Panel/GameOverHint")->textureSize().y, wreckHintHeight);
}

TEST_F(GameManagerPictureTest, TheHelpChatsTextFitsItsPanel) {
  widgets.chat->SetActive(true);
  Shot("services_chat");
  EXPECT_TRUE(Fits(TextOf(widgets.chat, "ChatText")));
  EXPECT_TRUE(Fits(TextOf(widgets.chat, "ChatTitle")));
}

}  // namespace
