#include "flow/GameManagerWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hud/HudTemplates.h"
#include "hud/MessageArt.h"
#include "vehicle/PlayerController.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Rgba8;
using dr::Vector2;

const std::string kCoin = "gm_coin";
const std::string kRewardPanel = "gm_reward_panel";
const std::string kRewardStrip = "gm_reward_strip";

constexpr const char* kHelpText =
    "欢迎来到地下矿区！\n"
    "摇杆驾驶矿车，按住飞行升空，按住挖掘钻开方块。\n"
    "矿石装进背包，回到地面基地出售，换取能量。\n"
    "燃料用完会损失生命。越往深处，矿石越值钱！";

// --- art -------------------------------------------------------------------

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  auto ch = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * Clamp01(t)));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

Rgba8 WithCoverage(Rgba8 c, float coverage) {
  c.a = static_cast<uint8_t>(std::lround(c.a * Clamp01(coverage)));
  return c;
}

/// Distance from (px, py) to a rounded square of side `size` (negative inside).
float RoundedSquare(float px, float py, float size, float radius) {
  const float half = size / 2;
  const float qx = std::fabs(px - half) - (half - radius);
  const float qy = std::fabs(py - half) - (half - radius);
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
         radius;
}

/// A nine-slice rounded panel with a vertical gradient and a rim, its edges
/// blended by coverage so it stays smooth at any stretch.
void AddPanel(const std::string& name, int size, float radius, float rim, Rgba8 top, Rgba8 bottom,
              Rgba8 rimColor) {
  dr::Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = RoundedSquare(x + 0.5f, y + 0.5f, static_cast<float>(size), radius);
      const float cover = Clamp01(0.5f - d);
      if (cover <= 0) continue;
      Rgba8 c = Mix(top, bottom, static_cast<float>(y) / (size - 1));
      // A soft sheen across the upper third.
      if (y < size / 3) c = Mix(c, Rgba8{255, 255, 255, c.a}, 0.12f);
      c = Mix(c, rimColor, d + rim + 0.5f);
      img.At(x, y) = WithCoverage(c, cover);
    }
  const float b = std::ceil(radius + 2);
  dr::SpriteAtlas::Add(name, std::move(img), {0.5f, 0.5f}, 16.f, {b, b, b, b});
}

// A gold coin seen face on: a bright rim, a sunken face, a raised star and a
// highlight at the top left, painted at its shown size.
void PaintCoin() {
  constexpr int kSize = 64;
  const Rgba8 rim{255, 214, 92, 255}, face{232, 160, 30, 255}, deep{176, 104, 14, 255},
      star{255, 236, 150, 255}, edge{120, 64, 6, 255};
  dr::SpriteAtlas::Paint(kCoin, kSize, kSize, [&](int x, int y) -> Rgba8 {
    const float px = x + 0.5f - kSize / 2.f, py = y + 0.5f - kSize / 2.f;
    const float r = std::hypot(px, py);
    const float cover = Clamp01(30.5f - r);
    if (cover <= 0) return {};
    Rgba8 c = r > 27 ? edge : r > 22 ? rim : Mix(face, deep, (py + 22) / 44);
    // Five-pointed star: the radius of the outline swings between 6 and 15.
    const float a = std::atan2(py, px) + 1.5708f;
    const float swing = 0.5f + 0.5f * std::cos(5 * a);
    if (r < 6 + 9 * swing * swing) c = star;
    const float shine = std::hypot(px + 11, py + 11);
    if (r < 22 && shine < 7) c = Mix(c, Rgba8{255, 255, 240, 255}, (7 - shine) / 7);
    return WithCoverage(c, cover);
  });
}

// --- widgets ---------------------------------------------------------------

GameObject* Child(const char* name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                  Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  ui::RectTransform::Ensure(go)->Place(anchor, at, size);
  return go;
}

ui::Image* AddImage(GameObject* go, const std::string& sprite, Color color, bool takesTaps) {
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = dr::SpriteAtlas::Find(sprite);
  if (image->sprite && image->sprite->border.left > 0) image->type = ui::ImageType::Sliced;
  image->color = color;
  image->raycastTarget = takesTaps;
  return image;
}

ui::Text* AddText(GameObject* go, const char* text, int size, Color color, bool wrap = false) {
  auto* label = go->AddComponent<ui::Text>();
  label->SetFontSize(size);
  label->color = color;
  label->SetWrap(wrap);
  label->SetText(text);
  return label;
}

/// A sliced button with a centred caption; `action` runs on every tap.
ui::Button* CaptionButton(const char* name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                          Vector2 size, const std::string& sprite, const char* caption,
                          std::function<void()> action) {
  GameObject* go = Child(name, parent, anchor, at, size);
  AddImage(go, sprite, Color::White(), true);
  auto* button = go->AddComponent<ui::Button>();
  GameObject* text = GameObject::Create((std::string(name) + "Text").c_str(), go->transform());
  ui::RectTransform::Ensure(text)->Stretch(10, 6, 10, 6);
  AddText(text, caption, 40, Color::White());
  button->onClick.AddListener(std::move(action));
  return button;
}

}  // namespace

void GameManagerWidgets::PaintArt() {
  AddPanel(kRewardPanel, 48, 16, 3, {255, 206, 84, 255}, {222, 132, 24, 255}, {255, 240, 180, 255});
  AddPanel(kRewardStrip, 32, 12, 1.5f, {92, 44, 6, 215}, {64, 28, 4, 215}, {150, 86, 24, 230});
  PaintCoin();
}

ui::Text* GameManagerWidgets::RewardButton(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  // In the HUD's top row, on the spot it keeps free for this button.
  GameObject* root = Child(kReward, parent, HudTemplates::kRewardAnchor,
                           HudTemplates::kRewardPosition, HudTemplates::kRewardSize);
  AddImage(root, kRewardPanel, Color::White(), true);
  auto* button = root->AddComponent<ui::Button>();
  button->onClick.AddListener([] {
    if (GameManager::Instance) GameManager::Instance->ShowAd();
  });
  AddImage(Child("Coin", root->transform(), {0, 0}, {14, 12}, {60, 60}), kCoin, Color::White(),
           false);
  AddText(Child("RewardCaption", root->transform(), {1, 0}, {-10, 12}, {104, 60}), "金币+5", 32,
          Color::Rgba8(84, 40, 0));
  GameObject* strip = Child("AdBtnTimer", root->transform(), {0.5f, 1}, {0, -10}, {168, 50});
  AddImage(strip, kRewardStrip, Color::White(), false);
  GameObject* label = GameObject::Create("AdBtnText", strip->transform());
  ui::RectTransform::Ensure(label)->Stretch(6, 2, 6, 2);
  return AddText(label, GameManager::kReadyLabel, 30, Color::Rgba8(255, 246, 220));
}

GameObject* GameManagerWidgets::GameOverPanel(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  GameObject* root = GameObject::Create(kGameOver, parent);
  ui::RectTransform::Ensure(root)->Stretch();
  root->AddComponent<ui::Canvas>()->sortingOrder = kGameOverSortingOrder;
  // The dim takes every tap: the wreck cannot be driven while the panel shows.
  AddImage(root, "", Color{0.05f, 0.f, 0.f, 0.62f}, true);

  GameObject* panel = Child("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {700, 460});
  AddImage(panel, MessageArt::kDialogPanel, Color::White(), true);
  AddText(Child("GameOverTitle", panel->transform(), {0.5f, 0}, {0, 32}, {620, 84}), "矿车损毁了！",
          58, Color::Rgba8(255, 132, 96));
  AddText(Child("GameOverHint", panel->transform(), {0.5f, 0}, {0, 130}, {620, 130}),
          "免费复活：满生命、满燃料回到地面\n回到地面：背包里的矿石会丢失", 30,
          Color::Rgba8(225, 228, 240), true);
  CaptionButton(kRevive, panel->transform(), {0.5f, 1}, {-160, -40}, {280, 104},
                MessageArt::kYesButton, "免费复活", [] {
                  if (GameManager::Instance) GameManager::Instance->ShowfuhuoAd();
                });
  CaptionButton(kReset, panel->transform(), {0.5f, 1}, {160, -40}, {280, 104},
                MessageArt::kNoButton, "回到地面", [] {
                  PlayerController* pc = PlayerController::Instance;
                  if (pc && pc->gameObject()) pc->GameReset(false);
                });
  root->SetActive(false);
  return root;
}

GameObject* GameManagerWidgets::HelpChat(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  GameObject* root = Child(kChat, parent, {0.5f, 0.5f}, {0, -30}, {820, 390});
  AddImage(root, MessageArt::kDialogPanel, Color::White(), true);
  AddText(Child("ChatTitle", root->transform(), {0.5f, 0}, {0, 22}, {740, 64}), "新手指引", 44,
          Color::Rgba8(255, 214, 120));
  auto* body = AddText(Child("ChatText", root->transform(), {0.5f, 0}, {0, 92}, {660, 160}),
                       kHelpText, 28, Color::Rgba8(232, 236, 248), true);
  body->SetAlignment(ui::TextAnchor::MiddleLeft);
  dr::Ref<GameObject> self(root);
  CaptionButton(kCloseChat, root->transform(), {0.5f, 1}, {0, -24}, {280, 100},
                MessageArt::kYesButton, "知道了", [self] {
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
