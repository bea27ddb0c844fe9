#pragma once
/// Runs a parsed Script against the live game, frame by frame. The application
/// calls BeforeFrame() once before every frame (after the platform's own
/// events) and AfterFrame() after it; between them the engine runs one frame.
///
/// Commands that take no time (keys, clicks, dumps ...) run back to back until
/// one needs frames (wait, frames). Scripted key changes reach Input in the
/// frame that follows them; a tap is down in that frame and up in the next.
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/script/Script.h"

namespace dr {

/// What the runner needs from the application around it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  /// Writes the current frame as a PNG at window size; false with `error` set on failure.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  /// The app-focus callbacks, as the window would send them.
  virtual void SendFocus(bool focused) = 0;
  /// Ends the run as closing the window does.
  virtual void Quit() = 0;
  /// A recording's `step S`: the following frames run S seconds each.
  virtual void SetFrameTime(double seconds) { (void)seconds; }
  /// A recording's `resize W H`: the window took that size.
  virtual void Resize(Vector2Int size) { (void)size; }
};

/// Hears each command as it runs (a session recording).
class ScriptObserver {
 public:
  virtual ~ScriptObserver() = default;
  virtual void BeforeCommand(const ScriptCommand& cmd) = 0;
  virtual void AfterCommand(const ScriptCommand& cmd) = 0;
};

class ScriptRunner {
 public:
  enum class Step { RunFrame, Finished, Failed };

  ScriptRunner(Script script, ScriptHost& host);

  Step BeforeFrame();
  /// `frameSeconds`: the unscaled frame time the frame just ran with.
  void AfterFrame(double frameSeconds);

  /// The runtime error that stopped the script (after Step::Failed).
  const std::optional<ScriptError>& Error() const { return error_; }
  void SetObserver(ScriptObserver* observer) { observer_ = observer; }
  /// The recording's `expect` and `check` lines this run compared.
  int Comparisons() const { return comparisons_; }

 private:
  bool Execute(const ScriptCommand& cmd);
  bool ExecuteReplay(const ScriptCommand& cmd);
  bool Fail(const ScriptCommand& cmd, std::string message);
  bool Differ(const ScriptCommand& cmd, const std::string& what);
  /// Schedules a key change for the first frame after the key's last scheduled change.
  void ScheduleKey(KeyCode key, bool down);
  void ApplyScheduledKeys();

  Script script_;
  ScriptHost& host_;
  size_t next_ = 0;
  long long framesLeft_ = 0;
  double secondsLeft_ = 0;
  bool waiting_ = false;
  bool done_ = false;
  std::optional<ScriptError> error_;
  ScriptObserver* observer_ = nullptr;
  int comparisons_ = 0;
  /// Key changes per coming frame; front() is the next frame.
  std::deque<std::vector<std::pair<KeyCode, bool>>> keySchedule_;
};

}  // namespace dr
