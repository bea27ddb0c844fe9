/*
 * Shows a full-screen overlay that counts up to 100 percent while the next scene loads in the
 * background, then lets that scene take over. Begin makes an overlay from a template and calls
 * Load, which starts LoadRoutine; the routine feeds each step to SetLoadingPercentage, and that
 * starts the cover's fade in WaitTo. The handle behind Latest() names the overlay whose load was
 * started last, and Busy reads it to keep Begin from starting a second one.
 */
#include "flow/LoadScenes.h"

#include <string>

#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ColorTween.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "hud/CanvasFit.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using ui::UiBuilder;

dr::Ref<LoadScenes>& Latest() {
  static dr::Ref<LoadScenes> latest;
  return latest;
}

// The bar: a sliced trough with the fill inset inside it; the slider moves
// the fill's right edge. It is a display, not a control.
ui::Slider* BuildBar(GameObject* root) {
  GameObject* bar = GameObject::Create("m_Slider", root->transform());
  ui::RectTransform::Ensure(bar)->Place({0.5f, 1}, {0, -150}, {860, 44});
  UiBuilder::AddPicture(bar, "load_bar_back", false, Color::Rgba8(24, 20, 28),
                        Color::Rgba8(24, 20, 28));
  GameObject* area = GameObject::Create("Fill Area", bar->transform());
  ui::RectTransform::Ensure(area)->Stretch(7, 7, 7, 7);
  GameObject* fill = GameObject::Create("Fill", area->transform());
  auto* fillRect = ui::RectTransform::Ensure(fill);
  fillRect->Stretch();
  UiBuilder::AddPicture(fill, "load_bar_fill", false, Color::Rgba8(255, 176, 48),
                        Color::Rgba8(255, 176, 48));
  auto* slider = bar->AddComponent<ui::Slider>();
  // The slider resizes this rectangle inside the 846-unit area (860 less 7 on each side), so 50
  // percent shows 423 units.
  slider->fillRect = fillRect;
  slider->SetInteractable(false);
  slider->colors.disabled = Color::White();  // not greyed: it only shows progress
  return slider;
}

void BuildOverlay(GameObject& root) {
  ui::RectTransform::Ensure(&root)->Stretch();
  CanvasFit::Make(root)->sortingOrder = LoadScenes::kSortingOrder;
  // The title's backdrop, darkened: the same world, waiting.
  // It swallows every tap while loading.
  // The backdrop, the name and the hint stay put while the bar fills: the
  // canvas keeps them as one opaque picture and copies it each frame.
  UiBuilder::AddPicture(&root, "title_backdrop", true, Color{0.32f, 0.3f, 0.36f, 1},
                        Color{0.32f, 0.3f, 0.36f, 1})
      ->staticLayer = true;
  auto* overlay = root.AddComponent<LoadScenes>();

  UiBuilder::Label("LoadTitle", root.transform(), ui::Spot::At({0.5f, 0.4f}, {0, 0}, {800, 140}),
                   "深钻", {.size = 96, .color = Color::Rgba8(255, 214, 120)})
      ->staticLayer = true;
  UiBuilder::Label("LoadHint", root.transform(), ui::Spot::At({0.5f, 1}, {0, -222}, {800, 50}),
                   "加载中…", {.size = 34, .color = Color::Rgba8(225, 220, 235)})
      ->staticLayer = true;

  overlay->m_Slider = BuildBar(&root);
  overlay->m_Text = UiBuilder::Label(
      "m_Text", root.transform(), ui::Spot::At({0.5f, 1}, {0, -92}, {300, 50}), "0%", {.size = 40});

  // Last child: the cover draws over everything in the overlay.
  GameObject* cover = GameObject::Create("planeTo", root.transform());
  ui::RectTransform::Ensure(cover)->Stretch();
  // Starts at alpha 0; WaitTo reads this colour and fades to it at alpha 1, so the tint is set
  // only here.
  cover->AddComponent<ui::Image>()->color = Color{0.02f, 0.02f, 0.04f, 0};
  cover->SetActive(false);
  overlay->planeTo = cover;
}

}  // namespace

void LoadScenes::Load(std::string loadingName) {
  // operation_ is kept after the routine ends, so an overlay that has finished counting still
  // refuses a new load.
  if (operation_) {
    DR_LOG_WARN("LoadScenes already loads '{}'; '{}' ignored", scene_, loadingName);
    return;
  }
  Latest() = dr::Ref<LoadScenes>(this);
  if (!StartCoroutine(LoadRoutine(loadingName))) Fail(loadingName);
}

// `name` is taken by value because the routine goes on over many frames, when the caller's string
// may be gone.
dr::Routine LoadScenes::LoadRoutine(std::string name) {
  int displayed = 0;
  int target = 0;
  scene_ = name;
  operation_ = dr::SceneManager::LoadSceneAsync(name);
  if (!operation_) {
    Fail(name);
    co_return;
  }
  // Holds the loaded scene back; otherwise it could replace this overlay before the count is
  // through.
  operation_->allowSceneActivation = false;
  DR_LOG_INFO("LoadAsync: {}", name);
  // Progress is read again only when the count has caught up: at 0.5 the target is 50, and the
  // inner loop spends one frame on each step up to there. Targets here stay at 90 or below, so the
  // cover cannot start before the background load is ready.
  while (operation_->progress < 0.9f) {
    target = static_cast<int>(operation_->progress * 100);
    if (displayed < target) {
      while (displayed < target) {
        ++displayed;
        SetLoadingPercentage(displayed);
        co_await dr::WaitForEndOfFrame();
      }
    } else {
      // Nothing new to show: without this wait the loop would not hand control back while the load
      // stands still, and the game would hang.
      co_await dr::WaitForEndOfFrame();
    }
  }
  target = 100;
  while (displayed < target) {
    ++displayed;
    SetLoadingPercentage(displayed);
    co_await dr::WaitForEndOfFrame();
  }
  operation_->allowSceneActivation = true;
}

void LoadScenes::Fail(const std::string& name) {
  DR_LOG_ERROR("LoadScenes cannot load the scene '{}'", name);
  // Clearing the operation makes loading() false at once, even if the object exists a little
  // longer; Begin and Busy depend on that.
  operation_.reset();
  // An overlay that cannot load must not stay over the screen taking every tap.
  Destroy(gameObject());
}

void LoadScenes::SetLoadingPercentage(int DisplayProgress) {
  // isTo lets the fade start once; WaitTo itself has no such guard.
  if (!isTo && DisplayProgress > 90) {
    WaitTo();
    isTo = true;
  }
  shown_ = DisplayProgress;
  if (ui::Slider* slider = m_Slider.Get()) slider->SetValue(DisplayProgress * 0.01f);
  if (ui::Text* text = m_Text.Get()) text->SetText(std::to_string(DisplayProgress) + "%");
}

void LoadScenes::WaitTo() {
  ++coverStarts_;
  GameObject* cover = planeTo.Get();
  DR_FAIL_IF_NULL(cover);
  cover->SetActive(true);
  auto* image = cover->GetComponent<ui::Image>();
  if (!image) return;
  Color end = image->color;
  end.a = 1;
  // The image can go before the fade ends, so both callbacks use a reference they test each time.
  dr::Ref<ui::Image> ref(image);
  dr::ColorTweenOptions options;
  options.owner = image;
  options.unscaled = true;  // a paused game (the menu's way back) still fades
  dr::ColorTween::To([ref] { return ref ? ref->color : Color{}; },
                     [ref](Color c) {
                       if (ref) ref->color = c;
                     },
                     end, kCoverFade, options);
}

LoadScenes* LoadScenes::Current() { return Latest().Get(); }

bool LoadScenes::Busy() {
  LoadScenes* current = Current();
  // An overlay already marked for destruction no longer blocks a new load.
  return current && current->loading() && !current->gameObject()->IsDestroyPending();
}

LoadScenes* LoadScenes::Begin(const dr::Template& prefab, const std::string& sceneName) {
  if (Busy()) {
    DR_LOG_WARN("a scene is loading already; '{}' ignored", sceneName);
    return nullptr;
  }
  GameObject* go = dr::Instantiate(prefab);
  if (!go) return nullptr;
  auto* overlay = go->GetComponent<LoadScenes>();
  if (!overlay) {
    DR_LOG_ERROR("template '{}' has no LoadScenes", prefab.name());
    Destroy(go);
    return nullptr;
  }
  overlay->Load(sceneName);
  // Read right after Load, so the routine has to get as far as LoadSceneAsync inside
  // StartCoroutine. After Fail the operation is empty, and the caller gets nullptr instead of an
  // overlay that is being destroyed.
  return overlay->loading() ? overlay : nullptr;
}

void LoadScenes::RegisterTemplate() { dr::Template::Register(kTemplate, BuildOverlay); }

void LoadScenes::RegisterDumpProvider() {
  dr::StateDump::AddProvider("loading", [] {
    LoadScenes* overlay = Current();
    if (!overlay) return nlohmann::ordered_json();
    return nlohmann::ordered_json{{"scene", overlay->scene_},
                                  {"percent", overlay->shown_},
                                  {"coverStarts", overlay->coverStarts_}};
  });
}

void LoadScenes::OnDestroy() { operation_.reset(); }
