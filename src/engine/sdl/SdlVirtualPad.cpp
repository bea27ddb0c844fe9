/*
 * Attaches a virtual joystick to SDL and feeds it button and axis states, which SDL then reports
 * like those of a device. The constructor starts the subsystem, attaches the joystick and opens
 * it; a failure undoes the earlier steps and leaves joystick_ null, which turns the setters and
 * the destructor into no-ops. States set here take effect at the next joystick update, which SDL's
 * event pumping also triggers.
 */
#include "engine/sdl/SdlVirtualPad.h"

#include <SDL.h>

#include <cmath>

namespace dr {
namespace {

int SdlButton(PadButton b) {
  switch (b) {
    case PadButton::South:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::East:
      return SDL_CONTROLLER_BUTTON_B;
    case PadButton::West:
      return SDL_CONTROLLER_BUTTON_X;
    case PadButton::North:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::DpadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DpadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::DpadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DpadRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default:
      return -1;
  }
}

int SdlAxis(PadAxis a) {
  switch (a) {
    case PadAxis::LeftX:
      return SDL_CONTROLLER_AXIS_LEFTX;
    case PadAxis::LeftY:
      return SDL_CONTROLLER_AXIS_LEFTY;
    case PadAxis::RightX:
      return SDL_CONTROLLER_AXIS_RIGHTX;
    case PadAxis::RightY:
      return SDL_CONTROLLER_AXIS_RIGHTY;
    case PadAxis::LeftTrigger:
      return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    case PadAxis::RightTrigger:
      return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    default:
      return -1;
  }
}

}  // namespace

SdlVirtualPad::SdlVirtualPad() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // The setters use SDL's controller numbers directly as joystick indices, so the pad needs a slot
  // for each of them.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Deep Rig virtual pad";
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0) {
    error_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_) {
    error_ = SDL_GetError();
    SDL_JoystickDetachVirtual(deviceIndex_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

SdlVirtualPad::~SdlVirtualPad() {
  if (!joystick_) return;
  // The device index of a virtual pad is gone once it is detached, so look
  // it up by its instance before closing.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  // Device indices shift as joysticks come and go, so deviceIndex_ may no longer mean this pad;
  // the instance id still does.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  // The game-controller support stays on (SDL_Quit ends it): shut down now,
  // it would never tell the game that the pad is gone.
}

void SdlVirtualPad::SetButton(PadButton button, bool down) {
  const int b = SdlButton(button);
  if (joystick_ && b >= 0)
    SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
}

void SdlVirtualPad::SetAxis(PadAxis axis, float value) {
  const int a = SdlAxis(axis);
  // A NaN would pass through the clamp and has no integer to round to, so it is dropped and the
  // axis keeps its last value.
  if (!joystick_ || a < 0 || !std::isfinite(value)) return;
  const bool stickY = axis == PadAxis::LeftY || axis == PadAxis::RightY;
  // SDL's stick y grows downwards while callers use y up: LeftY 0.5 becomes -0.5, then -16383.5,
  // which rounds to -16384. Clamping first holds an input of 3 on LeftX to 32767, inside Sint16.
  const float v = stickY ? -value : value;
  SDL_JoystickSetVirtualAxis(joystick_, a,
                             static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767)));
}

}  // namespace dr
