#pragma once
/// One run of the game: start-up, the frame loop and shut-down.
///
/// Start-up, in order:
///  - the data folder: --data-dir, else SDL's per-user pref path
///    ("DeepRig", "DeepRig"); it is created and the log file opened in it;
///  - the content folder: --content, else the first existing folder of
///    `contentCandidates` (the build tree's content/, then the installed one),
///    else "content" next to the executable;
///  - --seed fixes Random; a --script is read and checked whole (a bad line
///    stops here with status 2);
///  - a window (resizable, 1280 x 720 unless --size, vsync, F11 toggles
///    fullscreen) or, headless, an offscreen surface of that size and no audio
///    device;
///  - the content: sounds synthesised on a worker while the art is painted,
///    both through cache files in the data folder (kArtCacheFile,
///    kSoundCacheFile) that later starts of the same build read instead;
///  - the start scene (--scene, else `startScene`) is loaded before the first
///    counted frame; with none the app shows empty frames.
///
/// Every frame: the platform's events, the script's commands, one engine frame
/// (headless: a fixed --frame-time; windowed: the measured time). Closing the
/// window, SDL's quit event, Engine::RequestQuit(), the end of the script or of
/// --frames all quit the same way: behaviours first hear that focus was lost,
/// then the loop ends. --stats then writes the frame statistics.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace dr {

class SessionRecorder;

class Application {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitUsage = 2;  ///< bad option, bad script, script error
  /// Files in the data folder that keep painted art and synthesised sounds
  /// for later starts of the same build (only caches: deleting them is safe).
  static constexpr const char* kArtCacheFile = "art.cache";
  static constexpr const char* kSoundCacheFile = "sounds.cache";
  /// The ring of the session's last minutes in the data folder, and the
  /// previous run's (see SessionRecorder).
  static constexpr const char* kRingFolder = "replay";
  static constexpr const char* kPreviousRingFolder = "replay-previous";

  Application(AppOptions options, std::vector<std::string> contentCandidates);

  /// Runs until quit; returns the process exit status. Error messages go to stderr.
  int Run(const std::string& startScene);

  /// Work that needs the content folder and must happen before the sprite
  /// atlas is built (the game's catalogues and painted art). An exception from
  /// it stops start-up like a broken content file.
  void SetPrepareContent(std::function<void()> prepare) { prepareContent_ = std::move(prepare); }
  /// The version a recording names (DEEPRIG_VERSION).
  void SetVersion(std::string version) { version_ = std::move(version); }

  /// The content folder chosen by the rules above (exposed for tests).
  static std::string ResolveContentRoot(const std::string& option,
                                        const std::vector<std::string>& candidates,
                                        const std::string& executableDir);

 private:
  int RunIn(const std::string& startScene);
  std::unique_ptr<SessionRecorder> StartRecorder(const std::string& dataFolder, uint64_t seed);

  AppOptions options_;
  std::vector<std::string> contentCandidates_;
  std::string version_ = "unknown";
  std::function<void()> prepareContent_;
};

}  // namespace dr
