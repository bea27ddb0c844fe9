#pragma once
/// A gamepad that exists only in software: SDL's virtual joystick with the
/// game-controller layout, plugged in while this object lives. Pressing its
/// buttons and moving its axes goes through SDL exactly as a real pad's
/// would (SdlEvents sees it arrive, opens it and reads it), so tests and a
/// machine without a pad can drive the game through the real path.
#include "engine/core/Input.h"

struct _SDL_Joystick;

namespace dr {

class SdlVirtualPad {
 public:
  /// Starts SDL's game-controller support and plugs the pad in.
  SdlVirtualPad();
  /// Unplugs it (the game sees the pad go).
  ~SdlVirtualPad();
  SdlVirtualPad(const SdlVirtualPad&) = delete;
  SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

  /// False when SDL could not make the pad (the message says why).
  bool ok() const { return joystick_ != nullptr; }
  const char* error() const { return error_; }

  void SetButton(PadButton button, bool down);
  /// In our ranges: sticks -1 … 1 with y up, triggers 0 … 1.
  void SetAxis(PadAxis axis, float value);

 private:
  _SDL_Joystick* joystick_ = nullptr;
  int deviceIndex_ = -1;
  const char* error_ = "";
};

}  // namespace dr
