/*
 * Steps a parsed script through the running game. BeforeFrame executes commands back to back until
 * one sets waiting_, and AfterFrame counts that wait down in frames or in seconds. Key commands
 * only fill a queue of per-frame changes, and one entry of it reaches Input before each frame that
 * runs. Lines of a recorded session go through ExecuteReplay, which compares the game with the
 * recording. The first failure is kept in error_, and later BeforeFrame calls then return Failed
 * without running anything.
 */
#include "engine/script/ScriptRunner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/ReplayLines.h"
#include "engine/script/ScriptVerbs.h"
#include "engine/script/StateDiff.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"

namespace dr {
namespace {
// Frame times add up in floating point; 60 x (1/60) must finish "wait 1".
constexpr double kSecondsEpsilon = 1e-9;
}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptHost& host)
    : script_(std::move(script)), host_(host) {}

ScriptRunner::Step ScriptRunner::BeforeFrame() {
  if (error_) return Step::Failed;
  while (!waiting_ && !done_) {
    if (next_ >= script_.commands.size()) {
      done_ = true;
      break;
    }
    const ScriptCommand& cmd = script_.commands[next_++];
    if (observer_) observer_->BeforeCommand(cmd);
    const bool ok = Execute(cmd);
    // Called for a failed command too, so an observer that changes its state in BeforeCommand can
    // restore it here.
    if (observer_) observer_->AfterCommand(cmd);
    if (!ok) return Step::Failed;
  }
  if (!waiting_) return Step::Finished;
  // Reached only when a frame is about to run, so one queue entry is used up per frame, however
  // many commands ran before it.
  ApplyScheduledKeys();
  return Step::RunFrame;
}

void ScriptRunner::AfterFrame(double frameSeconds) {
  if (!waiting_) return;
  // A positive framesLeft_ selects the frame count, otherwise the wait is in seconds. With "frames
  // 2" the first call leaves 1 and keeps waiting, the second leaves 0 and ends it.
  if (framesLeft_ > 0) {
    waiting_ = --framesLeft_ > 0;
  } else {
    // Time past the end is dropped, not carried into the next wait: 0.05 s at 0.02 s a frame goes
    // 0.03, 0.01, -0.01 and takes three frames.
    secondsLeft_ -= frameSeconds;
    waiting_ = secondsLeft_ > kSecondsEpsilon;
  }
}

// Returns false so that callers can store the error and fail in one expression.
bool ScriptRunner::Fail(const ScriptCommand& cmd, std::string message) {
  error_ = ScriptError{cmd.line, std::move(message)};
  return false;
}

// The third field, which Fail leaves at its default, sets a replay mismatch apart from a command
// that could not run.
bool ScriptRunner::Differ(const ScriptCommand& cmd, const std::string& what) {
  error_ = ScriptError{
      cmd.line, "the replay differs after frame " + std::to_string(cmd.frame) + ": " + what, true};
  return false;
}

bool ScriptRunner::ExecuteReplay(const ScriptCommand& cmd) {
  if (cmd.name == "step") {
    host_.SetFrameTime(cmd.seconds);
  } else if (cmd.name == "resize") {
    // A resize line carries its width in frame and its height in number.
    host_.Resize({static_cast<int>(cmd.frame), static_cast<int>(cmd.number)});
  } else if (cmd.name == "input") {
    Input::Apply(ReplayLines::EventOf(cmd));
  } else if (cmd.name == "check" || cmd.name == "expect") {
    ++comparisons_;
    // The frame goes first, because readings taken at different frames say nothing about each
    // other.
    if (Time::frameCount() != cmd.frame)
      return Differ(cmd, "it is at frame " + std::to_string(Time::frameCount()));
    if (cmd.name == "check") {
      if (Random::Fingerprint() != cmd.number) return Differ(cmd, "random: the sequence differs");
      // Compared without a tolerance: a replay must reproduce the clock exactly.
      if (Time::timeAsDouble() != cmd.seconds) return Differ(cmd, "time: the game clock differs");
      return true;
    }
    const auto recorded = nlohmann::ordered_json::parse(cmd.text, nullptr, false);
    if (recorded.is_discarded()) return Fail(cmd, "the recorded state is not JSON");
    if (auto d = StateDiff::First(recorded, StateDump::BuildState())) return Differ(cmd, *d);
  }
  // session, file and worker lines are read before the run starts.
  return true;
}

bool ScriptRunner::Execute(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  std::string error;
  switch (cmd.kind) {
    case Kind::Wait:
      secondsLeft_ = cmd.seconds;
      // Must be zero, or AfterFrame would count frames instead of seconds.
      framesLeft_ = 0;
      waiting_ = secondsLeft_ > kSecondsEpsilon;
      return true;
    case Kind::Frames:
      framesLeft_ = cmd.frames;
      waiting_ = framesLeft_ > 0;
      return true;
    case Kind::KeyDown:
      ScheduleKey(cmd.key, true);
      return true;
    case Kind::KeyUp:
      ScheduleKey(cmd.key, false);
      return true;
    case Kind::KeyTap:
      ScheduleKey(cmd.key, true);
      ScheduleKey(cmd.key, false);
      return true;
    case Kind::Click:
      return UiState::Click(cmd.name, error) || Fail(cmd, error);
    case Kind::Press:
      return UiState::Press(cmd.name, error) || Fail(cmd, error);
    case Kind::Release:
      return UiState::Release(cmd.name, error) || Fail(cmd, error);
    case Kind::Stick:
      return UiState::Stick(cmd.name, cmd.x, cmd.y, error) || Fail(cmd, error);
    case Kind::Type:
      return UiState::Type(cmd.name, cmd.text, error) || Fail(cmd, error);
    case Kind::FocusLost:
    case Kind::FocusGained:
      host_.SendFocus(cmd.kind == Kind::FocusGained);
      return true;
    case Kind::Screenshot:
      return host_.SaveScreenshot(cmd.name, error) || Fail(cmd, error);
    case Kind::Dump:
      return StateDump::Write(cmd.name) || Fail(cmd, "cannot write the dump to " + cmd.name);
    case Kind::Quit:
      host_.Quit();
      // Ends the loop in BeforeFrame, so commands after quit do not run.
      done_ = true;
      return true;
    case Kind::Replay:
      return ExecuteReplay(cmd);
    case Kind::Verb: {
      // The verb may have been removed since the script was parsed.
      const ScriptVerbs::Verb* verb = ScriptVerbs::Find(cmd.name);
      if (!verb || !verb->action) return Fail(cmd, "unknown command '" + cmd.name + "'");
      return verb->action(cmd.args, error) || Fail(cmd, error);
    }
  }
  return true;
}

void ScriptRunner::ScheduleKey(KeyCode key, bool down) {
  // A key changes at most once per frame, so "key tap W" twice in a row taps twice.
  size_t slot = 0;
  // Searches from the back for the key's last change and takes the slot after it. Two taps of W on
  // an empty queue fill slots 0 to 3 with down, up, down, up; a key with no change queued starts
  // at slot 0, beside the first W.
  for (size_t i = keySchedule_.size(); i-- > 0;) {
    auto& changes = keySchedule_[i];
    if (std::any_of(changes.begin(), changes.end(), [&](auto& c) { return c.first == key; })) {
      slot = std::max(slot, i + 1);
      break;
    }
  }
  if (keySchedule_.size() <= slot) keySchedule_.resize(slot + 1);
  keySchedule_[slot].emplace_back(key, down);
}

void ScriptRunner::ApplyScheduledKeys() {
  if (keySchedule_.empty()) return;
  for (auto& [key, down] : keySchedule_.front()) Input::SetKey(key, down);
  keySchedule_.pop_front();
}

}  // namespace dr
