#include "hud/HomeGauge.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/AudioManager.h"
#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Text.h"
#include "hud/UIManager.h"
#include "vehicle/PlayerController.h"

namespace {

dr::GameObject* Bar(const char* name, dr::Transform* parent, dr::Vector2 at, dr::Vector2 size,
                    dr::Color color) {
  dr::GameObject* go = dr::GameObject::Create(name, parent);
  dr::ui::RectTransform::Ensure(go)->Place({0, 0}, at, size);
  auto* image = go->AddComponent<dr::ui::Image>();
  image->color = color;
  image->raycastTarget = false;  // the gauge never takes a tap meant for the game
  return go;
}

void AddDumpKey() {
  dr::StateDump::AddProvider("home", [] {
    const PlayerController* rig = SceneContext::Active().vehicle.Get();
    if (!SceneContext::Active().homeGauge.Get() || !rig || !rig->gameObject())
      return nlohmann::ordered_json();
    const HomeFuel::Estimate e = HomeFuel::For(*rig);
    nlohmann::ordered_json j;
    // A rig whose lift cannot carry it has no finite way home: null.
    if (std::isfinite(e.fuelNeeded))
      j["fuelNeeded"] = e.fuelNeeded;
    else
      j["fuelNeeded"] = nullptr;
    j["canReturn"] = e.canReturn;
    return j;
  });
}

}  // namespace

HomeGauge::Level HomeGauge::LevelFor(const HomeFuel::Estimate& home, double fuel) {
  if (!home.underground) return Level::Hidden;
  if (fuel <= home.fuelNeeded) return Level::Red;
  if (fuel <= home.fuelNeeded * (1 + kAmberShare)) return Level::Amber;
  return Level::Green;
}

dr::Color HomeGauge::ColorOf(Level level) {
  switch (level) {
    case Level::Green:
      return dr::Color::Rgba8(90, 210, 100);
    case Level::Amber:
      return dr::Color::Rgba8(245, 180, 40);
    case Level::Red:
      return dr::Color::Rgba8(235, 60, 50);
    case Level::Hidden:
      break;
  }
  return dr::Color::Clear();
}

HomeGauge* HomeGauge::Build(dr::ui::Text* oliLabel) {
  if (!oliLabel) return nullptr;
  // Just under the number, inside its row: the row's height leaves room below the digits.
  dr::GameObject* root = Bar("HomeGauge", oliLabel->transform(), {0, 36}, {kWidth, kHeight},
                             dr::Color::Rgba8(20, 22, 30, 200));
  auto* gauge = root->AddComponent<HomeGauge>();
  gauge->fill = Bar("HomeGaugeFill", root->transform(), {0, 0}, {kWidth, kHeight},
                    dr::Color::Rgba8(240, 150, 50))
                    ->GetComponent<dr::ui::RectTransform>();
  dr::GameObject* tick =
      Bar("HomeMarker", root->transform(), {-1.5f, -3}, {3, kHeight + 6}, dr::Color::Clear());
  gauge->marker = tick->GetComponent<dr::ui::Image>();
  tick->SetActive(false);
  return gauge;
}

void HomeGauge::Awake() {
  SceneContext::Of(*this).homeGauge = this;
  AddDumpKey();
}

void HomeGauge::OnDestroy() {}

void HomeGauge::LateUpdate() {
  PlayerController* rig = SceneContext::Of(*this).vehicle.Get();
  if (!rig || rig->IsDestroyed() || !rig->gameObject() || !rig->RecordApplied()) return;
  estimate_ = HomeFuel::For(*rig);
  const double fuel = rig->data.oli;
  // The bar follows the record from the start: the screen fades in over it,
  // beside a fuel number that already reads the loaded tank.
  Show(fuel, rig->data.GetOliMax());
  // Held still under the opening fade the rig is not yet the player's to
  // steer, and a warning would fade out unseen behind the cover.
  if (!rig->rBody || rig->rBody->bodyType() != dr::RigidbodyType2D::Dynamic) return;
  // A wrecked rig is past warning; its reset brings it back to the surface.
  if (rig->data.life > 0 && warning_.Step(estimate_.underground, fuel, estimate_.fuelNeeded))
    Warn();
}

void HomeGauge::Show(double fuel, double tank) {
  const float share = tank > 0 ? static_cast<float>(std::clamp(fuel / tank, 0.0, 1.0)) : 0.f;
  if (dr::ui::RectTransform* f = fill.Get()) f->sizeDelta = {kWidth * share, kHeight};
  level_ = LevelFor(estimate_, fuel);
  dr::ui::Image* tick = marker.Get();
  if (!tick) return;
  tick->gameObject()->SetActive(level_ != Level::Hidden);
  if (level_ == Level::Hidden) return;
  tick->color = ColorOf(level_);
  // A way home longer than the whole tank pins the marker to the bar's end.
  const double at = tank > 0 ? std::clamp(estimate_.fuelNeeded / tank, 0.0, 1.0) : 1.0;
  if (auto* rect = tick->gameObject()->GetComponent<dr::ui::RectTransform>())
    rect->anchoredPosition = {kWidth * static_cast<float>(at) - 1.5f, -3};
}

void HomeGauge::Warn() {
  UIManager::Active().CzTips({kWarningTip, kWarningTime});
  if (AudioManager* audio = SceneContext::Of(*this).audio.Get()) audio->PlayWarningAudio();
}
