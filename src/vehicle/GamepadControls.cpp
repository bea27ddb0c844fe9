/*
 * Translates pad input into joystick deflection and rig calls once a frame. Steering picks one
 * deflection, and Update passes it on before handling flight and drilling. steering_ and drilling_
 * remember the previous frame, so letting go centres the stick once and stops the drill once.
 */
#include "vehicle/GamepadControls.h"

#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/Input.h"
#include "engine/ui/Joystick.h"
#include "vehicle/DrillHold.h"
#include "vehicle/PlayerController.h"

using dr::Input;
using dr::PadAxis;
using dr::PadButton;

dr::Vector2 GamepadControls::Steering() const {
  const float dx = (Input::GetPadButton(PadButton::DpadRight) ? 1.f : 0.f) -
                   (Input::GetPadButton(PadButton::DpadLeft) ? 1.f : 0.f);
  const float dy = (Input::GetPadButton(PadButton::DpadUp) ? 1.f : 0.f) -
                   (Input::GetPadButton(PadButton::DpadDown) ? 1.f : 0.f);
  if (dx != 0 || dy != 0) return {dx, dy};
  const dr::Vector2 stick{Input::GetPadAxis(PadAxis::LeftX), Input::GetPadAxis(PadAxis::LeftY)};
  // Measures both axes together: (0.2, 0.2) has length 0.28 and passes a dead zone of 0.25.
  if (std::hypot(stick.x, stick.y) < deadZone) return {};
  return stick;
}

void GamepadControls::Update() {
  PlayerController* rig = SceneContext::Of(*this).vehicle.Get();
  if (!rig) return;
  if (dr::ui::Joystick* stick = rig->joystick.Get()) {
    const dr::Vector2 v = Steering();
    // Only a pad that steers moves the stick, so a thumb on the screen is
    // not pulled back to the centre every frame.
    if (v.x != 0 || v.y != 0) {
      stick->SimulateDeflect(v.x, v.y);
      steering_ = true;
    } else if (steering_) {
      stick->SimulateDeflect(0, 0);
      steering_ = false;
    }
  }
  if (Input::GetPadButtonDown(PadButton::South)) rig->InFly();
  if (Input::GetPadButtonUp(PadButton::South)) rig->OutFly();
  // Merging both inputs first means swapping from button to trigger mid-hold does not stop the
  // drill.
  const bool drill = Input::GetPadButton(PadButton::West) ||
                     Input::GetPadAxis(PadAxis::RightTrigger) > triggerPoint;
  if (drill && !drilling_) rig->WorkOre();
  if (drill && drilling_) DrillHold::Keep(*rig);
  if (!drill && drilling_) rig->StopWorkOre();
  // Updated last, since the three checks above compare against the previous frame.
  drilling_ = drill;
}
