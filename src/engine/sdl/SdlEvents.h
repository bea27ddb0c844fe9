#pragma once
/// Drains SDL's event queue once per frame. Keys, the mouse (pointer 0),
/// touches (pointers 1, 2, ... in window pixels), typed text and gamepads
/// (SDL's game-controller API: every pad that is plugged in is opened and
/// read as one) go straight to dr::Input; what concerns the application (quit, focus, resize, the
/// fullscreen key) comes back as a list, in the order it happened.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace dr {

struct AppEvent {
  enum class Kind { Quit, FocusLost, FocusGained, Resized, ToggleFullscreen };
  Kind kind = Kind::Quit;
  Vector2Int size;  ///< Resized: the new size in window pixels
};

class SdlEvents {
 public:
  /// `window` may be null (headless): touches then map onto `fallbackSize`.
  explicit SdlEvents(SDL_Window* window, Vector2Int fallbackSize = {1280, 720});
  /// Closes the pads it opened.
  ~SdlEvents();
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  /// Handles every queued event. Call after Input::NewFrame().
  std::vector<AppEvent> Poll();
  /// Handles one event (tests push synthetic ones through here).
  void Handle(const SDL_Event& event, std::vector<AppEvent>& out);

  enum class FingerPhase { Down, Move, Up };
  /// One touch event; `normalized` is the finger's position in 0 ... 1 of the
  /// window. Fingers become pointers 1, 2, ... (the lowest free id), so the
  /// mouse keeps pointer 0 and a lifted finger's id is reused.
  void Finger(FingerPhase phase, int64_t fingerId, Vector2 normalized);

  /// Lets go of every held key and pointer (the window lost focus, so their
  /// releases would never arrive).
  void ReleaseAll();

  /// SDL scancode to our key (None if the game has no use for it).
  static KeyCode KeyFromScancode(int scancode);
  /// SDL game-controller button and axis codes to ours (None if unused).
  static PadButton PadButtonFromSdl(int button);
  static PadAxis PadAxisFromSdl(int axis);
  /// An SDL axis reading (-32768 … 32767) in our range, sticks with y up.
  static float PadAxisValue(PadAxis axis, int value);
  /// Pads open now.
  size_t OpenPads() const { return pads_.size(); }

 private:
  Vector2Int WindowSize() const;
  int PointerForFinger(int64_t finger, bool create);
  void OpenPad(int deviceIndex);
  void ClosePad(int32_t instanceId);
  void Pad(const SDL_Event& event);

  SDL_Window* window_;
  Vector2Int fallbackSize_;
  std::map<int64_t, int> fingers_;                ///< SDL finger id -> our pointer id
  std::map<int32_t, _SDL_GameController*> pads_;  ///< by joystick instance id
};

}  // namespace dr
