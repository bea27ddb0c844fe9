/*
 * Turns the bound drill key into start, hold and stop calls on the scene's vehicle.
 */
#include "vehicle/KeyboardDrill.h"

#include "common/GameSettings.h"
#include "common/SceneContext.h"
#include "engine/core/Input.h"
#include "vehicle/DrillHold.h"
#include "vehicle/PlayerController.h"

void KeyboardDrill::Update() {
  PlayerController* player = SceneContext::Of(*this).vehicle.Get();
  if (!player) return;
  const dr::KeyCode drill = GameSettings::Key(GameSettings::Action::Drill);
  if (dr::Input::GetKeyDown(drill))
    player->WorkOre();
  else if (dr::Input::GetKey(drill))
    DrillHold::Keep(*player);
  // Outside the else chain, so a release seen in the press's own frame still stops.
  if (dr::Input::GetKeyUp(drill)) player->StopWorkOre();
}
