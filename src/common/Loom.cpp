#include "common/Loom.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    return;
  }
  std::lock_guard lock(q.delayedLock);
  q.delayed.push_back({q.now.load() + time, std::move(action), epoch});
}

void Loom::RunAsync(Action action, const std::string& key) {
  Initialize();
  while (numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  numThreads.fetch_add(1);
  const uint64_t epoch = Q().epoch.load();
  auto job = [action = std::move(action), epoch] {
    tJobEpoch = epoch;
    RunAction(action);
    tJobEpoch = 0;
  };
  if (key.empty()) {
    Q().pool.Submit(std::move(job));
  } else {
    Q().pool.Submit(key, std::move(job));
  }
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

  currentActions_.clear();
  {
    std::lock_guard lock(q.actionsLock);
    for (size_t i = 0; i < q.actions.size(); ++i)
      currentActions_.push_back({std::move(q.actions[i]), q.actionEpochs[i]});
    q.actions.clear();
    q.actionEpochs.clear();
  }
  for (Queued& a : currentActions_)
    if (a.epoch == epoch) a.action();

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
