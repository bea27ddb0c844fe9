#include "vehicle/KeyboardDrill.h"

#include "common/SceneContext.h"
#include "engine/core/Input.h"
#include "vehicle/DrillHold.h"
#include "vehicle/PlayerController.h"

void KeyboardDrill::Update() {
  PlayerController* player = SceneContext::Of(*this).vehicle.Get();
  if (!player) return;
  if (dr::Input::GetKeyDown(dr::KeyCode::Space))
    player->WorkOre();
  else if (dr::Input::GetKey(dr::KeyCode::Space))
    DrillHold::Keep(*player);
  if (dr::Input::GetKeyUp(dr::KeyCode::Space)) player->StopWorkOre();
}
