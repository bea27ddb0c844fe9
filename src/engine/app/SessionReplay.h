#pragma once
/// The start of a run that plays a recorded session (SessionRecorder.h): its
/// session line fixes the seed and the window size, its files are put into
/// the data folder before anything reads it, and its worker lines become the
/// schedule the main-thread queue keeps to (ReplayHooks).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/script/Script.h"

namespace dr {

class SessionReplay {
 public:
  /// True if `script` is a recording (it has a session line).
  static bool IsRecording(const Script& script);
  /// Takes the seed and size of the session line into `options`.
  static bool ApplySession(const Script& script, AppOptions& options, std::string& error);
  /// Writes the recording's files into `dataFolder`. A folder that holds
  /// saves of its own is left alone (an error): a replay never overwrites them.
  static bool WriteFiles(const Script& script, const std::string& dataFolder, std::string& error);
  /// Hands the worker lines to ReplayHooks.
  static void Schedule(const Script& script);

  /// The session line of this run.
  static std::string SessionLine(const std::string& version, uint64_t seed, Vector2Int size,
                                 bool headless);
  /// The text of a recording file, or of a ring folder's segments joined.
  static std::optional<std::string> ReadRecording(const std::string& path, std::string& error);
  /// A new empty folder for a replay's data.
  static std::string ScratchFolder();
};

}  // namespace dr
