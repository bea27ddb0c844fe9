#pragma once
/// A gamepad drives the rig as the touch controls do:
///   left stick or d-pad   the on-screen stick (drive, and point the drill);
///                         the HUD's knob follows, and keys still win over it
///   South (A)             fly while held (InFly, OutFly on release)
///   West (X) or the right trigger   drill while held (WorkOre, StopWorkOre;
///                         a hold in the air starts it on landing: DrillHold)
/// The menu's buttons (Start, East) are MenuKey's.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Joystick;
}

class GamepadControls : public dr::Behaviour {
 public:
  /// Stick deflections below this read as centred (worn pads drift).
  float deadZone = 0.25f;
  /// A trigger pulled past this drills.
  float triggerPoint = 0.5f;

  void Update() override;

  /// The deflection the pad asks for now: the d-pad, else the left stick
  /// outside the dead zone, else (0, 0).
  dr::Vector2 Steering() const;

 private:
  bool steering_ = false;
  bool drilling_ = false;
};
