#pragma once
/// What the command line asks the application to do. Defaults are a windowed
/// run of the game at 1280 x 720 with the content and data folders found as
/// described in Application.h.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace dr {

struct AppOptions {
  bool headless = false;
  std::string dataDir;     ///< empty: SDL's per-user pref path
  std::string contentDir;  ///< empty: searched (see Application)
  std::string fontPath;    ///< empty: the CJK font found through fontconfig
  std::optional<uint64_t> seed;
  std::optional<int64_t> frames;  ///< quit after this many frames
  double frameTime = 1.0 / 60.0;  ///< simulated seconds per frame in headless runs
  bool frameTimeGiven = false;    ///< --frame-time was given: a paced run keeps it too
  std::string scriptPath;
  std::string recordPath;       ///< --record: the session's recording
  std::string replayCheckPath;  ///< --replay-check: a recording (or a ring folder) to compare
  bool ring = true;             ///< keep the last minutes of the session in the data folder
  std::string statsPath;
  std::string sceneName;  ///< empty: the game's start scene
  Vector2Int size{1280, 720};
  bool sizeGiven = false;  ///< --size was given: the window does not take its last size
  int renderThreads = 0;   ///< threads of the CPU renderer; 0: from the hardware
  /// Frames a second the loop holds to by sleeping between frames, 0 for
  /// none; unset: kWindowPace in a window, none headless. A paced headless
  /// run steps its game by the measured time between frames, as a window
  /// does, unless --frame-time was given.
  std::optional<int> pace;
  static constexpr int kWindowPace = 60;
};

}  // namespace dr
