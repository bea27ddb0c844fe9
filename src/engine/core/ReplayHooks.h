#pragma once
/// Where timing from outside the frame sequence meets a session's recording
/// and its replay.
///
/// Worker results reach the game through the main-thread queue, in the first
/// frame that finds them finished, which depends on the machine. A recording
/// hears which frame applied which job (WorkerApplied); a replay is given
/// that schedule (ScheduleWorker) and the queue then applies exactly those
/// jobs in those frames, waiting for a worker still busy with one.
///
/// Every save of the game is a save point (SavePoint): the recorder writes
/// the state dump at the end of that frame, and a replay compares its own.
///
/// Frames are counted by Time::frameCount(): the first engine frame of the
/// process is frame 1. Main loop only.
#include <cstdint>
#include <vector>

namespace dr {

class ReplayListener {
 public:
  virtual ~ReplayListener() = default;
  /// Frame `frame` applied the result of worker job `job`.
  virtual void WorkerApplied(uint64_t frame, uint64_t job) = 0;
  /// The game saved (or is about to).
  virtual void SavePoint() = 0;
};

class ReplayHooks {
 public:
  /// The recorder of this run, or nullptr.
  static void SetListener(ReplayListener* listener);
  static void WorkerApplied(uint64_t job);
  static void SavePoint();

  /// Replay: from now on worker results wait for the frame the schedule
  /// names (a recording without worker lines applies none).
  static void BeginSchedule();
  /// Replay: frame `frame` applies the result of job `job` (jobs in the
  /// order they are scheduled).
  static void ScheduleWorker(uint64_t frame, uint64_t job);
  /// A replay's schedule is in force: worker results wait for their frame.
  static bool Scheduled();
  /// The jobs frame `frame` applies (empty when none or not replaying).
  static const std::vector<uint64_t>& WorkersDue(uint64_t frame);
  /// Forgets the schedule (tests, the end of a replay).
  static void ClearSchedule();
};

}  // namespace dr
