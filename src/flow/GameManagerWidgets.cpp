/*
 * Paints the art for a reward button and builds three widgets under the HUD: that button, a
 * full-screen game-over dialog and a help dialog. The builders lay out objects and wire taps; the
 * reward and game-over listeners look up the game manager or the vehicle when tapped, so no widget
 * holds a pointer to them. Mount builds all three and gives the manager the reward label and the
 * help dialog; the game-over dialog goes back only in the returned struct. PaintArt has to come
 * first, because the builders refer to its sprites by name.
 */
#include "flow/GameManagerWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SceneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ColorMix.h"
#include "engine/render/Image.h"
#include "engine/render/PanelPainter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "flow/GameManager.h"
#include "flow/GameOverText.h"
#include "hud/HudFit.h"
#include "hud/HudTemplates.h"
#include "hud/MessageArt.h"
#include "hud/PanelMark.h"
#include "hud/ScreenRect.h"
#include "vehicle/PlayerController.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Mix;
using dr::Rgba8;
using dr::Vector2;
using dr::WithCoverage;
using ui::UiBuilder;

const std::string kCoin = "gm_coin";
const std::string kRewardPanel = "gm_reward_panel";
const std::string kRewardStrip = "gm_reward_strip";

// Broken by hand for the 660-unit body in HelpChat at font size 28. The longest line, the second,
// has 23 full-width characters, about 23 * 28 = 644 units. One more would make about 672 and wrap
// into a fifth line.
constexpr const char* kHelpText =
    "欢迎来到地下矿区！\n"
    "摇杆驾驶矿车，按住飞行升空，按住钻探钻开方块。\n"
    "矿石装进背包，回到地面基地出售，换取能量。\n"
    "燃料用完会损失生命。越往深处，矿石越值钱！";

// --- art -------------------------------------------------------------------

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A gold coin seen face on: a bright rim, a sunken face, a raised star and a
// highlight at the top left, painted at its shown size.
void PaintCoin() {
  constexpr int kSize = 64;
  const Rgba8 rim{255, 214, 92, 255}, face{232, 160, 30, 255}, deep{176, 104, 14, 255},
      star{255, 236, 150, 255}, edge{120, 64, 6, 255};
  dr::SpriteAtlas::Paint(kCoin, kSize, kSize, [&](int x, int y) -> Rgba8 {
    const float px = x + 0.5f - kSize / 2.f, py = y + 0.5f - kSize / 2.f;
    const float r = std::hypot(px, py);
    // One-pixel soft edge: coverage is full up to a radius of 29.5, half at 30 and gone at 30.5,
    // which leaves the corners transparent.
    const float cover = Clamp01(30.5f - r);
    if (cover <= 0) return {};
    // From the outside in: the dark edge beyond 27, the bright rim down to 22, then the face,
    // shaded from `face` at its top (py = -22, weight 0) to `deep` at its bottom (py = 22, weight
    // 1).
    Rgba8 c = r > 27 ? edge : r > 22 ? rim : Mix(face, deep, (py + 22) / 44);
    // Five-pointed star: the radius of the outline swings between 6 and 15.
    const float a = std::atan2(py, px) + 1.5708f;
    // The quarter turn added to the angle makes one point of the star stand upright. Squaring the
    // swing narrows the points: halfway between notch and tip (0.5) the outline is at 6 + 9 * 0.25
    // = 8.25, not 10.5.
    const float swing = 0.5f + 0.5f * std::cos(5 * a);
    if (r < 6 + 9 * swing * swing) c = star;
    const float shine = std::hypot(px + 11, py + 11);
    // Blended last, so the highlight lies over face and star alike. Its centre is about 15.6 from
    // the middle and its radius 7, so it would reach 22.6; the test on r keeps it off the rim.
    if (r < 22 && shine < 7) c = Mix(c, Rgba8{255, 255, 240, 255}, (7 - shine) / 7);
    return WithCoverage(c, cover);
  });
}

}  // namespace

void GameManagerWidgets::PaintArt() {
  dr::PanelPainter::Add(kRewardPanel, {.size = 48,
                                       .radius = 16,
                                       .rim = 3,
                                       .top = {255, 206, 84, 255},
                                       .bottom = {222, 132, 24, 255},
                                       .rimColor = {255, 240, 180, 255},
                                       .sheen = 0.12f});
  dr::PanelPainter::Add(kRewardStrip, {.size = 32,
                                       .radius = 12,
                                       .rim = 1.5f,
                                       .top = {92, 44, 6, 215},
                                       .bottom = {64, 28, 4, 215},
                                       .rimColor = {150, 86, 24, 230},
                                       .sheen = 0.12f});
  PaintCoin();
}

ui::Text* GameManagerWidgets::RewardButton(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  // In the HUD's top row, on the spot it keeps free for this button.
  GameObject* root = UiBuilder::Child(kReward, parent, HudTemplates::kRewardAnchor,
                                      HudTemplates::kRewardPosition, HudTemplates::kRewardSize);
  // This picture takes the taps for the whole button; the coin and the strip pass false, so a tap
  // on them is left to the button beneath.
  UiBuilder::AddPicture(root, kRewardPanel, true, Color::White(), Color::White());
  auto* button = root->AddComponent<ui::Button>();
  // The manager is looked up on each tap; without one in the active scene the tap does nothing.
  button->onClick.AddListener([] {
    if (GameManager* gm = SceneContext::Active().game.Get()) gm->ShowAd();
  });
  UiBuilder::AddPicture(UiBuilder::Child("Coin", root->transform(), {0, 0}, {14, 12}, {60, 60}),
                        kCoin, false, Color::White(), Color::White());
  UiBuilder::AddLabel(
      UiBuilder::Child("RewardCaption", root->transform(), {1, 0}, {-10, 12}, {104, 60}), "金币+5",
      {.size = 32, .color = Color::Rgba8(84, 40, 0)});
  GameObject* strip =
      UiBuilder::Child("AdBtnTimer", root->transform(), {0.5f, 1}, {0, -10}, {168, 50});
  UiBuilder::AddPicture(strip, kRewardStrip, false, Color::White(), Color::White());
  GameObject* label = GameObject::Create("AdBtnText", strip->transform());
  ui::RectTransform::Ensure(label)->Stretch(6, 2, 6, 2);
  return UiBuilder::AddLabel(label, GameManager::kReadyLabel,
                             {.size = 30, .color = Color::Rgba8(255, 246, 220)});
}

GameObject* GameManagerWidgets::GameOverPanel(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  GameObject* root = GameObject::Create(kGameOver, parent);
  ui::RectTransform::Ensure(root)->Stretch();
  HudFit::Make(*root, {}, false)->sortingOrder = kGameOverSortingOrder;
  // The dim takes every tap: the wreck cannot be driven while the panel shows.
  UiBuilder::AddPicture(root, "", true, Color{0.05f, 0.f, 0.f, 0.62f},
                        Color{0.05f, 0.f, 0.f, 0.62f});

  GameObject* panel =
      UiBuilder::Child("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {700, 460});
  panel->AddComponent<ui::ShrinkToFit>();  // upright at a large interface scale
  UiBuilder::AddPicture(panel, MessageArt::kDialogPanel, true, Color::White(), Color::White());
  // A panel like the others (the dump lists it), but a decision: the back
  // key leaves it where it is.
  root->AddComponent<ScreenRect>()->box = panel->GetComponent<ui::RectTransform>();
  auto* mark = root->AddComponent<PanelMark>();
  mark->closesOnBack = false;
  mark->closesOthers = true;  // a wreck can use no counter, and either choice moves it
  // Sits on the root, which is switched on and off with the panel, so the texts are checked again
  // whenever the panel is shown.
  auto* texts = root->AddComponent<GameOverText>();
  // The starting texts are the ones GameOverText::Write shows for a rebuild cost of 0, so they are
  // already right for a wreck whose base stands.
  texts->title = UiBuilder::AddLabel(
      UiBuilder::Child("GameOverTitle", panel->transform(), {0.5f, 0}, {0, 32}, {620, 84}),
      GameOverText::kWreckTitle, {.size = 58, .color = Color::Rgba8(255, 132, 96)});
  texts->hint = UiBuilder::AddLabel(
      UiBuilder::Child("GameOverHint", panel->transform(), {0.5f, 0}, {0, 130}, {620, 130}),
      GameOverText::kWreckHint, {.size = 30, .color = Color::Rgba8(225, 228, 240), .wrap = true});
  // The two choices share one row: 280 wide and centred 160 to either side, they cover -300 to -20
  // and 20 to 300, with a gap of 40 between them.
  UiBuilder::MakeButton(kRevive, panel->transform(),
                        ui::Spot::At({0.5f, 1}, {-160, -40}, {280, 104}),
                        {.sprite = MessageArt::kYesButton,
                         .caption = {.size = 40},
                         .captionSpot = ui::Spot::Fill(10, 6, 10, 6)},
                        "免费复活", [] {
                          if (GameManager* gm = SceneContext::Active().game.Get())
                            gm->ShowfuhuoAd();
                        });
  UiBuilder::MakeButton(kReset, panel->transform(), ui::Spot::At({0.5f, 1}, {160, -40}, {280, 104}),
                        {.sprite = MessageArt::kNoButton,
                         .caption = {.size = 40},
                         .captionSpot = ui::Spot::Fill(10, 6, 10, 6)},
                        "回到地面", [] {
                          PlayerController* pc = SceneContext::Active().vehicle.Get();
                          if (pc && pc->gameObject()) pc->GameReset(false);
                        });
  root->SetActive(false);
  return root;
}

GameObject* GameManagerWidgets::HelpChat(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  GameObject* root = UiBuilder::Child(kChat, parent, {0.5f, 0.5f}, {0, -30}, {820, 390});
  UiBuilder::AddPicture(root, MessageArt::kDialogPanel, true, Color::White(), Color::White());
  auto* mark = root->AddComponent<PanelMark>();
  // The close button is given by name, so it has to be the name passed to MakeButton below.
  mark->closeButton = kCloseChat;
  // It stands over the play field in the middle, like the lists the HUD
  // opens: kept off the HUD's panels and buttons, and one of them at a time.
  mark->oneAtATime = true;
  UiBuilder::AddLabel(
      UiBuilder::Child("ChatTitle", root->transform(), {0.5f, 0}, {0, 22}, {740, 64}), "新手指引",
      {.size = 44, .color = Color::Rgba8(255, 214, 120)});
  // The panel is 390 high: the body takes 92 to 252, and the button, 100 high and 24 above the
  // bottom edge, starts at 266. The body can grow by 14 units before the two meet.
  auto* body = UiBuilder::AddLabel(
      UiBuilder::Child("ChatText", root->transform(), {0.5f, 0}, {0, 92}, {660, 160}), kHelpText,
      {.size = 28, .color = Color::Rgba8(232, 236, 248), .wrap = true});
  body->SetAlignment(ui::TextAnchor::MiddleLeft);
  // The listener belongs to a child of the object it hides, so it holds a checked reference
  // instead of a raw pointer, and a chat that no longer exists is skipped.
  dr::Ref<GameObject> self(root);
  UiBuilder::MakeButton(kCloseChat, root->transform(),
                        ui::Spot::At({0.5f, 1}, {0, -24}, {280, 100}),
                        {.sprite = MessageArt::kYesButton,
                         .caption = {.size = 40},
                         .captionSpot = ui::Spot::Fill(10, 6, 10, 6)},
                        "知道了", [self] {
                          if (GameObject* chat = self.Get()) chat->SetActive(false);
                        });
  root->SetActive(false);
  return root;
}

GameManagerWidgets::Mounted GameManagerWidgets::Mount(GameManager& manager, dr::Transform* hud) {
  Mounted m;
  m.rewardLabel = RewardButton(hud);
  m.chat = HelpChat(hud);
  m.gameOverPlane = GameOverPanel(hud);
  manager.adBtn = m.rewardLabel;
  manager.chat = m.chat;
  return m;
}
