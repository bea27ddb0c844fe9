#include "scenes/SceneWiring.h"

#include <string>
#include <utility>

#include "common/SceneContext.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/Menu.h"
#include "hud/HudTemplates.h"
#include "hud/UIManager.h"
#include "vehicle/VehicleServices.h"

void SceneWiring::ConnectVehicleServices() {
  VehicleServices::Slots& s = VehicleServices::slots();
  s.tips = [](const std::string& text) {
    UIManager* hud = SceneContext::Active().hud.Get();
    if (!hud) {
      // Without an overlay the message still reaches the log, so nothing is lost silently.
      DR_LOG_INFO("tip: {}", text);
      return;
    }
    TipsInfo info;
    info.text = text;
    hud->Tips(info);
  };
  s.waitTo = [](VehicleServices::Step first, VehicleServices::Step second) {
    if (UIManager* hud = SceneContext::Active().hud.Get()) {
      hud->WaitTo(std::move(first), std::move(second));
      return;
    }
    // No fade to wait for: both steps at once, as the unset slot does.
    if (first) first();
    if (second) second();
  };
  s.initDoor = [] {
    if (GameManager* gm = SceneContext::Active().game.Get()) gm->InitDoor();
  };
}

void SceneWiring::ConnectMenu(const HudParts& hud, Menu& menu) {
  if (!hud.menu) return;
  hud.menu->onClick.AddListener([ref = dr::Ref<Menu>(&menu)] {
    if (Menu* m = ref.Get()) m->Show();
  });
}
