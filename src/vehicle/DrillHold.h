#pragma once
/// A drill control that is held, not tapped: the Space key, a pad's drill
/// button and the on-screen 钻探 button. Their press asks the rig to drill
/// (WorkOre) and their release stops it (StopWorkOre); the drill only starts
/// on ground, so a press in the air does nothing by itself. While the control
/// stays held, Keep asks again on every frame the rig stands on ground without
/// drilling or flying: holding the drill through a fall or a flight starts it
/// on landing, as a player holding the keys expects.
///
/// Keep only reads the ground state the rig worked out last frame, so a
/// landing is still judged (and a hard one hurts) by the rig's own step.
///
/// The behaviour does the same for one on-screen button: every frame the
/// button is held down, Keep(rig).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Button;
}
class PlayerController;

class DrillHold : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Button> button;  ///< the held drill button
  dr::Ref<PlayerController> rig;   ///< the scene's vehicle when unset

  /// One frame of a drill control held since an earlier frame.
  static void Keep(PlayerController& rig);

  void Update() override;
};
