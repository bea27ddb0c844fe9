/*
 * Maps Space to the rig's drill calls: the press starts, later held frames go through
 * DrillHold::Keep, and the release stops.
 */
#include "vehicle/KeyboardDrill.h"

#include "engine/core/Input.h"
#include "vehicle/DrillHold.h"
#include "vehicle/PlayerController.h"

void KeyboardDrill::Update() {
  PlayerController* player = PlayerController::Instance;
  if (!player) return;
  if (dr::Input::GetKeyDown(dr::KeyCode::Space))
    player->WorkOre();
  else if (dr::Input::GetKey(dr::KeyCode::Space))
    DrillHold::Keep(*player);
  // Tested apart from the chain above, so a press and release within one frame still ends in a
  // stop.
  if (dr::Input::GetKeyUp(dr::KeyCode::Space)) player->StopWorkOre();
}
