#pragma once
/// Writes a session as a script that `--script` (or `--replay-check`) plays
/// again to the same state: the setup, every frame's time step, every input
/// event at the frame it was applied (window keys, mouse, touch and pad, or a
/// script's commands), when worker results were applied, a reading of the
/// random source every 30 frames, and the state dump at every save point and
/// at the end (ReplayLines.h has the lines).
///
/// The lines go to `--record FILE` and to a ring in the data folder that
/// keeps the last ten minutes: numbered segment files of a minute of frame
/// time each, beside the first one (the setup), older ones deleted. All file
/// writing is done on a worker of its own; the main loop only formats lines
/// into a fixed buffer and hands it over about once a second.
///
/// The frame loop calls, per frame: BeforeFrame(delta) right before the
/// engine frame and AfterFrame() right after it; BeforeCommand() / AfterCommand()
/// around each script command; Focus() for the focus callbacks; Finish()
/// when the run ends (before the quit is heard).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/ReplayHooks.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptRunner.h"

namespace dr {

class SessionRecorder : public ReplayListener, public ScriptObserver {
 public:
  struct Setup {
    std::string recordPath;  ///< --record FILE; empty: none
    std::string ringFolder;  ///< empty: no ring
    double ringSeconds = 600;
    double segmentSeconds = 60;
  };
  /// A file of the data folder as the session found it: name relative to
  /// the folder, and its bytes.
  using File = std::pair<std::string, std::string>;

  static constexpr int kCheckEvery = 30;  ///< frames between two random readings
  static constexpr int kHandOffEvery = 60;

  explicit SessionRecorder(Setup setup);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  /// The first lines: the session line (version, build, seed, size) and the
  /// data folder's files. Makes this the recorder that hears input.
  void Begin(const std::string& sessionLine, const std::vector<File>& files);
  void BeforeFrame(double delta);
  void AfterFrame();
  void BeforeCommand(const ScriptCommand& cmd) override;
  void AfterCommand(const ScriptCommand& cmd) override;
  void Focus(bool focused);
  /// The window's drawing size changed.
  void Resized(Vector2Int size);
  /// The state at the end, then `quit`; waits for the files to be written.
  void Finish();

  void WorkerApplied(uint64_t frame, uint64_t job) override;
  void SavePoint() override;

  /// The recorder of this run, or nullptr.
  static SessionRecorder* Active();
  /// The lines not handed to the worker yet. Safe in a signal handler.
  static void CrashTail(const char** data, std::size_t* size);
  /// Bytes written so far (benchmarks).
  uint64_t Bytes() const { return bytes_; }
  /// Main-thread milliseconds spent in BeforeFrame and AfterFrame (the
  /// dumps at save points among them), and the frames they were for.
  double MainThreadMs() const { return mainMs_; }
  uint64_t Frames() const { return frames_; }
  /// Seconds of frame time recorded.
  double Seconds() const { return seconds_; }
  /// Waits until every line handed over is in its files (tests, benchmarks).
  void Sync();

  /// The data folder's files a recording starts from: the preferences and
  /// the saves (JsonData1/*.json), sorted by name.
  static std::vector<File> DataFiles(const std::string& dataFolder);
  /// The segments of a ring folder joined into one script, oldest first;
  /// `gap` is set when segments between the first and the rest are gone.
  static std::string JoinRing(const std::string& folder, bool* gap = nullptr);

 private:
  struct Writer;
  void Line(std::string_view text);
  void FlushFrames();
  void HandOff(bool rotate);
  void Dump(const char* why);
  static void OnInput(const InputEvent& event);

  Setup setup_;
  std::shared_ptr<Writer> writer_;
  bool capture_ = false;
  bool haveStep_ = false;
  double step_ = 0;
  int64_t pendingFrames_ = 0;
  int sinceHandOff_ = 0;
  double segmentTime_ = 0;
  bool savePending_ = false;
  bool finished_ = false;
  bool checkedOnce_ = false;
  uint64_t bytes_ = 0;
  double mainMs_ = 0;
  uint64_t frames_ = 0;
  double seconds_ = 0;
};

}  // namespace dr
