#include "hud/UIManager.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>

#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/ColorTween.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/HudText.h"
#include "hud/ScreenRect.h"
#include "hud/TipLane.h"
#include "vehicle/PlayerController.h"

UIManager& UIManager::Active() {
  if (UIManager* hud = SceneContext::Active().hud.Get()) return *hud;
  dr::GameObject* go = dr::GameObject::Create("UIManager");
  return *go->AddComponent<UIManager>();  // Awake puts it in the scene's context
}

void UIManager::Awake() {
  SceneContext::Of(*this).hud = this;
  RegisterDumpProviders();
}

namespace {
void Write(const dr::Ref<dr::ui::Text>& label, const std::string& text) {
  if (dr::ui::Text* t = label.Get()) t->SetText(text);
}
}  // namespace

void UIManager::WriteLabels(int depth, const PlayerData& data) {
  Write(spaceText, std::to_string(depth));
  Write(lifeText, HudText::Life(data));
  Write(oliText, HudText::Fuel(data));
  Write(coinText, std::to_string(data.coin));
  Write(goldCoinText, std::to_string(data.goldCoin));
  Write(countText, HudText::Cargo(data));
  Write(hartLifeText, HudText::BaseLife(data));
}

void UIManager::LateUpdate() {
  // A panel opened since a tip was placed may stand where it is now.
  TipLane::Arrange();
  PlayerController* vehicle = SceneContext::Of(*this).vehicle.Get();
  // The bare stand-in the title scene asks for its save name has no object
  // (and so no depth): it is not a vehicle to show.
  if (!vehicle || vehicle->IsDestroyed() || !vehicle->gameObject()) return;
  WriteLabels(vehicle->GetIntY(), vehicle->data);
  // A fallen base or a wrecked rig ends the game: a warning to hurry back
  // (raised a moment before) would stand over the game-over panel for the
  // rest of its time, telling the player to save what is already lost.
  if (vehicle->data.life <= 0 || vehicle->data.hartLife <= 0) CZTips::DismissAll();
}

void UIManager::OnDestroy() {}

template <class T>
T* UIManager::Spawn(const dr::Template& t, const char* fallbackName) {
  dr::GameObject* go = t.IsValid() ? dr::Instantiate(t, transform(), false) : nullptr;
  if (!go) {
    // A message is never lost for want of a template: callers rely on the
    // object (a dialog's owner closes it later), and the dump still lists it.
    go = dr::GameObject::Create(fallbackName, transform());
    dr::ui::RectTransform::Ensure(go);
  }
  go->transform()->localScale = {1, 1, 1};
  T* message = go->GetComponent<T>();
  if (!message) message = go->AddComponent<T>();
  return message;
}

template <class T>
T* UIManager::ShowTip(const dr::Template& t, const char* fallbackName, TipsInfo options) {
  // The same words again while they show: one tip, its time started afresh.
  for (UITips* shown : UITips::Shown())
    if (auto* same = dynamic_cast<T*>(shown);
        same && typeid(*shown) == typeid(T) && same->info.text == options.text) {
      same->info.time = options.time;
      same->Restart();
      return same;
    }
  T* tip = Spawn<T>(t, fallbackName);
  tip->info = std::move(options);
  tip->Refresh();  // the label is right in the very first frame it is drawn
  TipLane::Arrange();
  return tip;
}

UITips* UIManager::Tips(TipsInfo options) {
  return ShowTip<UITips>(uITips, "UITips", std::move(options));
}

CZTips* UIManager::CzTips(TipsInfo options) {
  return ShowTip<CZTips>(czTips, "CZTips", std::move(options));
}

UIModel* UIManager::Model(ModelInfo options) {
  UIModel* dialog = Spawn<UIModel>(uIModel, "UIModel");
  dialog->info = std::move(options);
  dialog->Refresh();
  return dialog;
}

void UIManager::WaitTo(std::function<void()> callback, std::function<void()> callback2) {
  dr::GameObject* cover = planeTo.Get();
  dr::ui::Image* image = cover ? cover->GetComponent<dr::ui::Image>() : nullptr;
  dr::ColorTween::Getter get;
  dr::ColorTween::Setter set;
  dr::Object* owner = nullptr;
  if (image) {
    dr::Ref<dr::ui::Image> ref(image);
    get = [ref] { return ref ? ref->color : dr::Color{}; };
    set = [ref](dr::Color c) {
      if (ref) ref->color = c;
    };
    owner = image;
    cover->SetActive(true);
  } else {
    // No cover to darken: the actions still run when a cover would have
    // finished, so whatever waits on them (the vehicle's first drop) happens.
    auto phantom = std::make_shared<dr::Color>(dr::Color::Clear());
    get = [phantom] { return *phantom; };
    set = [phantom](dr::Color c) { *phantom = c; };
    owner = this;
  }
  const dr::Color c = get();
  dr::Ref<dr::GameObject> coverRef(cover);
  dr::Ref<dr::Object> ownerRef(owner);

  dr::ColorTween::Options clear;
  clear.delay = kFadeHold;
  clear.owner = owner;
  clear.onComplete = [coverRef, callback2] {
    if (dr::GameObject* go = coverRef.Get()) go->SetActive(false);
    if (callback2) callback2();
  };
  dr::ColorTween::Options dark;
  dark.owner = owner;
  dark.onComplete = [get, set, c, ownerRef, callback, clear = std::move(clear)]() mutable {
    if (callback) callback();
    // The first action may have ended the scene or the cover's owner.
    if (!ownerRef) return;
    clear.owner = ownerRef.Get();
    dr::ColorTween::To(get, set, {c.r, c.g, c.b, 0}, kFadeOut, std::move(clear));
  };
  dr::ColorTween::To(get, set, {c.r, c.g, c.b, 1}, kFadeIn, std::move(dark));
}

void UIManager::RegisterDumpProviders() {
  ScreenRect::RegisterDumpProvider();
  dr::StateDump::AddProvider("tips", [] {
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (UITips* tip : UITips::Shown()) texts.push_back(tip->info.text);
    return texts;
  });
  dr::StateDump::AddProvider("dialogs", [] {
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (UIModel* dialog : UIModel::Open()) texts.push_back(dialog->info.text);
    return texts;
  });
  dr::StateDump::AddProvider("hud", [] {
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    UIManager* hud = SceneContext::Active().hud.Get();
    if (!hud) return labels;
    const std::pair<const char*, const dr::Ref<dr::ui::Text>*> fields[] = {
        {"spaceText", &hud->spaceText},       {"lifeText", &hud->lifeText},
        {"oliText", &hud->oliText},           {"coinText", &hud->coinText},
        {"goldCoinText", &hud->goldCoinText}, {"hartLifeText", &hud->hartLifeText},
        {"countText", &hud->countText}};
    for (const auto& [name, label] : fields)
      if (const dr::ui::Text* t = label->Get()) labels[name] = t->text();
    return labels;
  });
}
