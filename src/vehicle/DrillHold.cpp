#include "vehicle/DrillHold.h"

#include "common/SceneContext.h"
#include "engine/ui/Button.h"
#include "vehicle/PlayerController.h"

void DrillHold::Keep(PlayerController& rig) {
  // Flight clears the drill every step; asking while flying would only make
  // the drill head twitch.
  if (rig.IsWork || rig.IsFly || !rig.OnGround()) return;
  rig.WorkOre();
}

void DrillHold::Update() {
  const dr::ui::Button* held = button.Get();
  if (!held || !held->pressed()) return;
  PlayerController* r = rig.Get();
  if (!r) r = SceneContext::Of(*this).vehicle.Get();
  if (r && !r->IsDestroyed()) Keep(*r);
}
