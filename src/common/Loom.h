#pragma once
/// Worker jobs and the main-thread queue. Files are read and written on
/// workers started with RunAsync; their results come back through
/// QueueOnMainThread and are applied in the next frame's drain, run by the
/// scene's host object ("Loom").
///
/// At most maxThreads jobs are in flight; a further RunAsync blocks the main
/// loop in 1 ms sleeps until one ends. Jobs given the same key (a save name)
/// run one after another in the order they were started, never overlapping.
/// Results of jobs started under an earlier host (before a scene change) are
/// dropped with that host's queue, like the items it held.
///
/// A drain applies the results in the order their jobs were started, and
/// tells ReplayHooks which jobs it applied; in a replay it applies exactly
/// the jobs the recording's frame applied (waiting for them), no others.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class Loom : public dr::Behaviour {
 public:
  using Action = std::function<void()>;

  static int maxThreads;               ///< 8
  static std::atomic<int> numThreads;  ///< jobs in flight
  static bool initialized;

  /// The registered host (created on first use on the main loop).
  static Loom* Current();
  /// Main loop only: makes a host object in the current scene if there is none.
  static void Initialize();
  /// Any thread: runs `action` on the main loop in the next drain, or once
  /// `time` seconds of scaled game time have passed.
  static void QueueOnMainThread(Action action, float time = 0);
  /// Main loop: runs `action` on a worker thread (blocking while maxThreads
  /// jobs are in flight). With a key, after all earlier jobs of that key.
  /// Returns the job's number (counting from 1 in the order jobs start).
  static uint64_t RunAsync(Action action, const std::string& key = {});
  /// Worker side: runs the action, logs "RunAction error" + the exception's
  /// text if it throws, and always counts the job as finished.
  static void RunAction(const Action& action);
  /// Blocks until every job started so far has finished (tests, shutdown).
  static void WaitForWorkers();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct DelayedQueueItem {
    double time;
    Action action;
    uint64_t epoch;
  };
  struct Queued {
    Action action;
    uint64_t epoch;
    uint64_t job;  ///< the worker job that queued it; 0: the main loop
  };
  void Drain();
  /// Moves the results this drain applies into currentActions_, in job order.
  void TakeActions();
  void Register();
  void Unregister();

  std::vector<Queued> currentActions_;
  std::vector<DelayedQueueItem> currentDelayed_;
};
