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
  Count
};

/// A finger or the mouse. Position is in window pixels, origin top-left.
struct Pointer {
  int id = 0;  ///< the mouse is id 0; touches count from 1
  Vector2 position;
  bool down = false;  ///< went down this frame
  bool held = false;  ///< is down now
  bool up = false;    ///< went up this frame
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

  /// Pointers touching now or released this frame.
  static const std::vector<Pointer>& Pointers();
  /// Text typed this frame (UTF-8).
  static const std::string& TextInput();
  /// Mouse wheel notches turned this frame (positive: pushed away from the
  /// player, which scrolls up) and where the mouse was, in window pixels.
  static float WheelNotches();
  static Vector2 WheelPosition();

  // --- fed by the backend, in BeginFrame order: NewFrame first ---
  /// Clears the per-frame edges (pressed/released/typed) and drops lifted pointers.
  static void NewFrame();
  static void SetKey(KeyCode key, bool down);
  static void PointerDown(int id, Vector2 position);
  static void PointerMove(int id, Vector2 position);
  static void PointerUp(int id, Vector2 position);
  static void AddText(std::string_view utf8);
  static void AddWheel(Vector2 position, float notches);
  /// Forgets everything (tests, focus loss).
  static void Reset();
};

}  // namespace dr
