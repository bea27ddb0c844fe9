#pragma once
/// The SDL side of one run: SDL itself, the window (or, headless, an offscreen
/// surface), the render device and text rasterizer handed to Graphics, the
/// audio backend handed to Audio, and the event pump. Nothing here includes
/// SDL in its header, so the application code stays SDL-free.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/SdlEvents.h"

namespace dr {

class RenderDevice;
struct Image;

class SdlApp {
 public:
  struct Config {
    bool headless = false;
    Vector2Int size{1280, 720};
    std::string fontPath;   ///< empty: the CJK font through fontconfig
    int renderThreads = 0;  ///< for the CPU renderer; 0: from the hardware
    /// Where the window opens (screen pixels, its top-left); none: centred.
    /// A place on no display is ignored.
    std::optional<Vector2Int> position;
  };

  /// The desktop's name for the game's windows: the id of its desktop entry
  /// (packaging/org.deeprig.DeepRig.desktop), so a desktop shows the entry's
  /// name and icon for the window.
  static constexpr const char* kAppId = "org.deeprig.DeepRig";

  explicit SdlApp(const Config& config);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  /// False if start-up failed; Error() says why.
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  /// The failure came from an option (a --font that is not a font), not
  /// from the machine: a bad command line.
  bool OptionError() const { return optionError_; }

  /// Drains the event queue into Input; returns the application's events.
  std::vector<AppEvent> PollEvents();
  /// Lets go of every held key and pointer (after the window lost focus).
  void ReleaseInput();
  /// Turns the platform's text input (the phone keyboard) on or off.
  void SetTextInput(bool wanted);
  void SetFullscreen(bool on);
  /// The window's icon (the image is copied); nothing headless.
  void SetIcon(const Image& icon);
  /// The window's place and size on the screen while it is not fullscreen;
  /// false headless and while fullscreen.
  bool WindowPlace(Vector2Int& position, Vector2Int& size) const;
  /// The window changed size: the render output follows.
  void Resized(Vector2Int size);
  /// Headless: remakes the offscreen frame at `size` (a recorded window's
  /// resize played again); a window ignores it.
  void ResizeOffscreen(Vector2Int size);

  RenderDevice* Device();
  Vector2Int OutputSize() const;
  /// Draws the current state once more and writes it as a PNG; false with `error` set.
  bool SaveScreenshot(const std::string& path, std::string& error);

  /// SDL's per-user folder and the executable's folder (no trailing slash).
  static std::string PrefPath();
  static std::string ExecutableDir();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
  std::string error_;
  bool optionError_ = false;
};

}  // namespace dr
