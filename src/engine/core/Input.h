#pragma once
/// Keyboard and pointer state for the current frame. The window backend (or the
/// script runner) feeds events in; game code and the UI read them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace dr {

enum class KeyCode {
  None,
  W,
  A,
  S,
  D,
  Escape,
  F11,
  Space,
  Return,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  // The other letters and modifiers, for keys a player binds to an action.
  B,
  C,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  T,
  U,
  V,
  X,
  Y,
  Z,
  Tab,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Count
};

/// Gamepad buttons by position, as on SDL's game controllers: South is the
/// bottom face button (A on most pads), West the left one (X), and so on.
enum class PadButton {
  None,
  South,
  East,
  West,
  North,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
/// Gamepad axes: sticks in -1 … 1 with y UP (pushed away from the player is
/// positive), triggers in 0 … 1.
enum class PadAxis { None, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// A finger or the mouse. Position is in window pixels, origin top-left.
struct Pointer {
  int id = 0;  ///< the mouse is id 0; touches count from 1
  Vector2 position;
  bool down = false;  ///< went down this frame
  bool held = false;  ///< is down now
  bool up = false;    ///< went up this frame
};

/// One change fed into Input by the backend or a script, as a recording keeps
/// it and a replay feeds it again (Input::Apply).
struct InputEvent {
  enum class Kind {
    Key,          ///< code: KeyCode, down
    PointerDown,  ///< code: pointer id, position
    PointerMove,
    PointerUp,
    Text,        ///< text
    Wheel,       ///< position, value: notches
    PadButton,   ///< code: PadButton, down
    PadAxis,     ///< code: PadAxis, value
    ReleasePad,  ///< every pad button and axis let go
    Reset        ///< everything forgotten
  };
  Kind kind = Kind::Reset;
  int code = 0;
  bool down = false;
  Vector2 position;
  float value = 0;
  std::string_view text;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// Keys by name ("W", "Escape", "F11"); None if unknown.
  static KeyCode KeyFromName(std::string_view name);
  /// "None" for None and for codes outside the table (which read as never held).
  static const char* KeyName(KeyCode key);
  /// A number for the key that never changes (the USB HID usage of its place
  /// on the keyboard, as SDL's scancodes), for files that keep keys; 0 for None.
  static int KeyId(KeyCode key);
  /// The key of a KeyId; None for 0 and for a number no key has.
  static KeyCode KeyFromId(int id);
  /// The first key pressed this frame, in KeyCode order; None if none was.
  static KeyCode AnyKeyDown();

  /// Pointers touching now or released this frame.
  static const std::vector<Pointer>& Pointers();
  /// Text typed this frame (UTF-8).
  static const std::string& TextInput();
  /// Mouse wheel notches turned this frame (positive: pushed away from the
  /// player, which scrolls up) and where the mouse was, in window pixels.
  static float WheelNotches();
  static Vector2 WheelPosition();

  /// The connected gamepads merged into one: a button is held while any pad
  /// holds it; an axis reads the last value a pad reported.
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButtonUp(PadButton button);
  static float GetPadAxis(PadAxis axis);
  /// Names as in the enums ("South", "DpadLeft", "LeftX"); None if unknown.
  static PadButton PadButtonFromName(std::string_view name);
  static PadAxis PadAxisFromName(std::string_view name);

  // --- fed by the backend, in BeginFrame order: NewFrame first ---
  /// Clears the per-frame edges (pressed/released/typed) and drops lifted pointers.
  static void NewFrame();
  static void SetKey(KeyCode key, bool down);
  static void PointerDown(int id, Vector2 position);
  static void PointerMove(int id, Vector2 position);
  static void PointerUp(int id, Vector2 position);
  static void AddText(std::string_view utf8);
  static void AddWheel(Vector2 position, float notches);
  static void SetPadButton(PadButton button, bool down);
  /// Clamped to the axis's range; a value that is not a number reads 0.
  static void SetPadAxis(PadAxis axis, float value);
  /// Lets go of every pad button and centres every axis (a pad unplugged).
  static void ReleasePad();
  /// Forgets everything (tests, focus loss).
  static void Reset();

  /// Hears every change above except NewFrame (a recording of the session),
  /// once per call: ReleasePad is one event, not one per button. nullptr stops.
  using Observer = void (*)(const InputEvent&);
  static void SetObserver(Observer observer);
  /// Makes the change `event` describes, as the setter it names would.
  static void Apply(const InputEvent& event);
};

}  // namespace dr
