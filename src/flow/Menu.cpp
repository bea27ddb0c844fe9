/*
 * Puts a pause menu over the game and ties the clock to its visibility. Mount registers the
 * template and builds a canvas holding an optional open button, the hidden menu panel and the
 * settings panel. From then on activation drives the pause: Show and Hide only switch the panel's
 * object, and OnEnable and OnDisable stop and start time. The scene's GameManager does the pausing
 * and the way back to the title when there is one; otherwise the menu does both itself.
 */
#include "flow/Menu.h"

#include <string>

#include "common/AudioManager.h"
#include "common/SceneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "flow/GameManager.h"
#include "flow/LoadScenes.h"
#include "flow/SettingsPanel.h"
#include "hud/HudFit.h"
#include "hud/MessageArt.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using ui::UiBuilder;

// Labels fill their parent inside this margin.
constexpr ui::Spot kInset = ui::Spot::Fill(8, 4, 8, 4);

/// A big button under `parent`, `y` canvas units below its top.
ui::Button* BigButton(GameObject* parent, const char* name, const std::string& sprite,
                      const char* text, float y, ui::Text** labelOut = nullptr) {
  ui::Button* button = UiBuilder::MakeButton(
      name, parent->transform(), ui::Spot::At({0.5f, 0}, {0, y}, {420, 90}),
      {.sprite = sprite, .caption = {.size = 40}, .captionSpot = kInset}, text);
  if (labelOut) *labelOut = UiBuilder::Caption(button);
  return button;
}

template <class F>
void OnClick(ui::Button* button, dr::Ref<Menu> menu, F action) {
  // The listener holds a checked reference, so a tap that comes after the menu is gone runs
  // nothing.
  button->onClick.AddListener([menu, action] {
    if (Menu* m = menu.Get()) action(*m);
  });
}

// A dimmed screen (it takes every tap, so the game under it cannot be
// driven) with the panel in the middle.
void BuildPanel(GameObject& root) {
  ui::RectTransform::Ensure(&root)->Stretch();
  auto* dim = root.AddComponent<ui::Image>();
  dim->color = Color{0.f, 0.f, 0.02f, 0.6f};
  // The Menu sits on the dimmed root, so switching that one object hides the dim and the panel
  // together and triggers the pause or the resume.
  auto* menu = root.AddComponent<Menu>();
  menu->loadScenePrb = dr::Template(LoadScenes::kTemplate);

  GameObject* panel = GameObject::Create("MenuPanel", root.transform());
  ui::RectTransform::Ensure(panel)->Place({0.5f, 0.5f}, {0, 0}, {560, 556});
  panel->AddComponent<ui::ShrinkToFit>();
  auto* back = panel->AddComponent<ui::Image>();
  // Looked up once, here, so the art must be in the atlas before the menu is built; without it the
  // image keeps its default type.
  back->sprite = dr::SpriteAtlas::Find(MessageArt::kDialogPanel);
  if (back->sprite) back->type = ui::ImageType::Sliced;
  GameObject* title = GameObject::Create("MenuTitle", panel->transform());
  ui::RectTransform::Ensure(title)->Place({0.5f, 0}, {0, 28}, {480, 90});
  auto* caption = title->AddComponent<ui::Text>();
  caption->SetFontSize(56);
  caption->color = Color::Rgba8(255, 214, 120);
  caption->SetText("暂停");

  dr::Ref<Menu> ref(menu);
  ui::Text* audio = nullptr;
  // The four buttons are 90 high and 102 apart, which leaves gaps of 12; the last runs from 426 to
  // 516 in a panel of 556.
  OnClick(BigButton(panel, "CloseMenu", MessageArt::kYesButton, "继续游戏", 120), ref,
          [](Menu& m) { m.Hide(); });
  OnClick(BigButton(panel, "Sound", MessageArt::kNoButton, Menu::kSoundOnLabel, 222, &audio), ref,
          [](Menu& m) { m.TriggerAudio(); });
  OnClick(BigButton(panel, "OpenSettings", MessageArt::kNoButton, "设置", 324), ref,
          [](Menu& m) { m.OpenSettings(); });
  OnClick(BigButton(panel, "BackToTitle", MessageArt::kNoButton, "返回标题", 426), ref,
          [](Menu& m) { m.BackIndex(); });
  menu->audioText = audio;
  root.SetActive(false);
}

}  // namespace

void Menu::OnEnable() {
  PauseGame();
  RefreshLabel();
}

void Menu::OnDisable() { ResumeGame(); }

// Polled each frame, so a change of the sound setting made outside this menu still reaches the
// label.
void Menu::Update() { RefreshLabel(); }

void Menu::RefreshLabel() {
  if (ui::Text* label = audioText.Get()) label->SetText(SoundOn() ? kSoundOnLabel : kSoundOffLabel);
}

void Menu::Show() { gameObject()->SetActive(true); }

void Menu::Hide() { gameObject()->SetActive(false); }

void Menu::TriggerAudio() {
  if (AudioManager* audio = SceneContext::Active().audio.Get())
    audio->TriggerAudio();
  else
    DR_LOG_WARN("no AudioManager in this scene; the sound switch is unchanged");
  RefreshLabel();
}

void Menu::OpenSettings() {
  // Empty unless Mount or other code filled it; a menu made straight from the template ignores the
  // tap.
  if (SettingsPanel* s = settings.Get()) s->Show();
}

void Menu::BackIndex() {
  // The clock may still be stopped here. The loading overlay counts frames and fades on unscaled
  // time, so it runs all the same.
  if (GameManager* gm = SceneContext::Of(*this).game.Get())
    gm->BackIndex();
  else
    LoadScenes::Begin(loadScenePrb, kTitleScene);
}

// The game manager owns the clock in the game scene; a menu mounted without
// one (tests, a bare scene) stops and starts it itself.
void Menu::PauseGame() {
  if (GameManager* gm = SceneContext::Active().game.Get())
    gm->PauseGame();
  else
    dr::Time::SetTimeScale(0);
}

void Menu::ResumeGame() {
  if (GameManager* gm = SceneContext::Active().game.Get())
    gm->ResumeGame();
  else
    dr::Time::SetTimeScale(1);
}

bool Menu::SoundOn() {
  if (const AudioManager* audio = SceneContext::Active().audio.Get()) return audio->playAudio;
  // With no AudioManager the stored setting decides: a missing entry reads as 1, sound on, and a
  // value other than 1 as off.
  return AudioManager::GamePreferences().GetInt(AudioManager::kPrefKey, 1) == 1;
}

void Menu::RegisterTemplate() { dr::Template::Register(kTemplate, BuildPanel); }

Menu* Menu::Mount(dr::Transform* parent, bool openButton) {
  RegisterTemplate();
  dr::Engine::ConstructionScope scope;
  GameObject* root = GameObject::Create("MenuCanvas", parent);
  ui::RectTransform::Ensure(root)->Stretch();
  HudFit::Make(*root, {}, false)->sortingOrder = kSortingOrder;
  ui::Button* open = nullptr;
  if (openButton) {
    // Made before the panel, so the dim is drawn over this button and takes its taps while the
    // menu is open.
    open = UiBuilder::MakeButton(
        "Menu", root->transform(), ui::Spot::At({1, 0}, {-24, 24}, {150, 96}),
        {.sprite = MessageArt::kNoButton, .caption = {.size = 38}, .captionSpot = kInset}, "菜单");
  }
  GameObject* panel = dr::Instantiate(dr::Template(kTemplate), root->transform());
  auto* menu = panel->GetComponent<Menu>();
  menu->settings = SettingsPanel::Mount(root->transform());  // over the menu
  if (open) {
    open->onClick.AddListener([ref = dr::Ref<Menu>(menu)] {
      if (Menu* m = ref.Get()) m->Show();
    });
  }
  return menu;
}

void Menu::RegisterDumpProvider() {
  // Reports the clock, not the menu: a time scale of 0 counts as paused whatever set it.
  dr::StateDump::AddProvider("paused",
                             [] { return nlohmann::ordered_json(dr::Time::timeScale() == 0); });
}
