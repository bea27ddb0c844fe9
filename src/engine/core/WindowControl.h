#pragma once
/// The game's say over its window, without knowing the window: fullscreen on
/// or off. The application hands in a handler that switches its window (a
/// headless run has none, and only the state is kept), and reads the state
/// back to keep it for the next start.
#include <functional>

namespace dr {

class WindowControl {
 public:
  /// The preferences keys the window is kept under between runs: fullscreen
  /// (1 on), and the last place and size of the window when it was not
  /// fullscreen, in screen pixels.
  static constexpr const char* kFullscreenKey = "fullscreen";
  static constexpr const char* kXKey = "windowX";
  static constexpr const char* kYKey = "windowY";
  static constexpr const char* kWidthKey = "windowWidth";
  static constexpr const char* kHeightKey = "windowHeight";

  using Handler = std::function<void(bool fullscreen)>;

  /// The window's switch; an empty handler leaves only the state.
  static void SetHandler(Handler handler);
  /// Asks for fullscreen on or off (the handler runs only on a change).
  static void SetFullscreen(bool on);
  static bool Fullscreen();
  /// Forgets the handler and the state (a run's end, tests).
  static void Reset();
};

}  // namespace dr
