#include "common/Loom.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReplayHooks.h"
#include "engine/core/Time.h"
#include "engine/io/WorkerPool.h"

int Loom::maxThreads = 8;
std::atomic<int> Loom::numThreads{0};
bool Loom::initialized = false;

namespace {

// Process-wide queues. Each has its own lock, held only to append, copy out
// or remove, never while an action runs.
struct Queues {
  std::mutex actionsLock;
  std::vector<Loom::Action> actions;
  std::vector<uint64_t> actionEpochs;
  std::vector<uint64_t> actionJobs;  // the worker job that queued it; 0: the main loop
  // Jobs started and not finished, and a signal for each result or end.
  std::set<uint64_t> running;
  std::condition_variable arrived;
  uint64_t lastJob = 0;  // main loop only
  std::mutex delayedLock;
  struct Item {
    double time;
    Loom::Action action;
    uint64_t epoch;
  };
  std::vector<Item> delayed;
  // The host generation; queued work of an older one is dropped.
  std::atomic<uint64_t> epoch{1};
  // Scaled game time as of the last drain, readable from any thread.
  std::atomic<double> now{0};
  dr::Ref<Loom> current;
  // Last, so it is destroyed first: its shutdown may still queue results.
  dr::WorkerPool pool;
};

Queues& Q() {
  static Queues q;
  return q;
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

// The host generation a worker job was started under.
thread_local uint64_t tJobEpoch = 0;
// The job this worker thread runs (0 on the main loop).
thread_local uint64_t tJob = 0;

// How long a replay waits for a worker job it needs before it gives up on it.
constexpr auto kReplayWait = std::chrono::seconds(30);

uint64_t CallerEpoch() { return tJobEpoch != 0 ? tJobEpoch : Q().epoch.load(); }

}  // namespace

Loom* Loom::Current() {
  Initialize();
  return Q().current.Get();
}

void Loom::Initialize() {
  if (Q().current) return;
  dr::GameObject* host = dr::GameObject::Create("Loom");
  // Registered now, not in Awake, which waits while a scene is being built.
  host->AddComponent<Loom>()->Register();
}

void Loom::Awake() { Register(); }

void Loom::Register() {
  Queues& q = Q();
  if (q.current && q.current.Get() != this) return;
  q.current = this;
  initialized = true;
}

void Loom::Unregister() {
  Queues& q = Q();
  if (q.current.Get() != this) return;
  q.current.Reset();
  // Whatever this host still held, and the results of jobs started under it,
  // belong to a scene that is going away.
  q.epoch.fetch_add(1);
  {
    std::lock_guard lock(q.actionsLock);
    q.actions.clear();
    q.actionEpochs.clear();
    q.actionJobs.clear();
  }
  std::lock_guard lock(q.delayedLock);
  q.delayed.clear();
}

void Loom::OnDisable() { Unregister(); }
void Loom::OnDestroy() { Unregister(); }

void Loom::QueueOnMainThread(Action action, float time) {
  Queues& q = Q();
  const uint64_t epoch = CallerEpoch();
  if (time == 0) {
    std::lock_guard lock(q.actionsLock);
    q.actions.push_back(std::move(action));
    q.actionEpochs.push_back(epoch);
    q.actionJobs.push_back(tJob);
    q.arrived.notify_all();
    return;
  }
  std::lock_guard lock(q.delayedLock);
  q.delayed.push_back({q.now.load() + time, std::move(action), epoch});
}

uint64_t Loom::RunAsync(Action action, const std::string& key) {
  Initialize();
  while (numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  numThreads.fetch_add(1);
  Queues& q = Q();
  const uint64_t epoch = q.epoch.load();
  const uint64_t id = ++q.lastJob;
  {
    std::lock_guard lock(q.actionsLock);
    q.running.insert(id);
  }
  auto job = [action = std::move(action), epoch, id] {
    tJobEpoch = epoch;
    tJob = id;
    RunAction(action);
    tJob = 0;
    tJobEpoch = 0;
    Queues& queues = Q();
    std::lock_guard lock(queues.actionsLock);
    queues.running.erase(id);
    queues.arrived.notify_all();
  };
  if (key.empty()) {
    q.pool.Submit(std::move(job));
  } else {
    q.pool.Submit(key, std::move(job));
  }
  return id;
}

void Loom::RunAction(const Action& action) {
  try {
    action();
  } catch (const std::exception& e) {
    DR_LOG_ERROR("RunAction error{}: {}", TypeName(typeid(e)), e.what());
  } catch (...) {
    DR_LOG_ERROR("RunAction error unknown exception");
  }
  numThreads.fetch_sub(1);
}

void Loom::WaitForWorkers() { Q().pool.WaitIdle(); }

void Loom::Update() { Drain(); }

void Loom::Drain() {
  Queues& q = Q();
  const double now = dr::Time::timeAsDouble();
  q.now.store(now);
  const uint64_t epoch = q.epoch.load();

  TakeActions();
  for (Queued& a : currentActions_)
    if (a.epoch == epoch) {
      a.action();
      if (a.job != 0) dr::ReplayHooks::WorkerApplied(a.job);
    }

  currentDelayed_.clear();
  {
    std::lock_guard lock(q.delayedLock);
    auto due = std::stable_partition(q.delayed.begin(), q.delayed.end(),
                                     [&](const Queues::Item& item) { return item.time > now; });
    for (auto it = due; it != q.delayed.end(); ++it)
      currentDelayed_.push_back({it->time, std::move(it->action), it->epoch});
    q.delayed.erase(due, q.delayed.end());
  }
  for (DelayedQueueItem& d : currentDelayed_)
    if (d.epoch == epoch) d.action();
}

void Loom::TakeActions() {
  Queues& q = Q();
  currentActions_.clear();
  std::unique_lock lock(q.actionsLock);
  const bool replay = dr::ReplayHooks::Scheduled();
  if (replay) {
    // Exactly the results this frame applied when it was recorded, waiting
    // for the workers still busy with them.
    for (uint64_t job : dr::ReplayHooks::WorkersDue(dr::Time::frameCount())) {
      auto has = [&] {
        return std::find(q.actionJobs.begin(), q.actionJobs.end(), job) != q.actionJobs.end();
      };
      if (job > q.lastJob ||
          !q.arrived.wait_for(lock, kReplayWait, [&] { return has() || !q.running.count(job); }) ||
          !has()) {
        DR_LOG_ERROR("replay: worker job {} gave no result for frame {}", job,
                     dr::Time::frameCount());
        continue;
      }
    }
  }
  const auto& due = dr::ReplayHooks::WorkersDue(dr::Time::frameCount());
  size_t kept = 0;
  for (size_t i = 0; i < q.actions.size(); ++i) {
    const uint64_t job = q.actionJobs[i];
    const bool take = job == 0 || !replay || std::find(due.begin(), due.end(), job) != due.end();
    if (take) {
      currentActions_.push_back({std::move(q.actions[i]), q.actionEpochs[i], job});
    } else {
      // Held for the frame that applied it when it was recorded.
      q.actions[kept] = std::move(q.actions[i]);
      q.actionEpochs[kept] = q.actionEpochs[i];
      q.actionJobs[kept] = job;
      ++kept;
    }
  }
  q.actions.resize(kept);
  q.actionEpochs.resize(kept);
  q.actionJobs.resize(kept);
  // Results in the order their jobs were started, whichever worker ended
  // first: the same on every machine (the main loop's own come first).
  std::stable_sort(currentActions_.begin(), currentActions_.end(),
                   [](const Queued& a, const Queued& b) { return a.job < b.job; });
}
