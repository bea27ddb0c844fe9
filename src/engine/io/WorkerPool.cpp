#include "engine/io/WorkerPool.h"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Log.h"

namespace dr {
namespace {
// The pool whose job this thread is running, to catch a job waiting on its
// own pool (which would never become idle).
thread_local const WorkerPool* runningPool = nullptr;

// A worker woken for a job must not take the core of the thread that handed
// it over (the main loop, mid-frame): Linux lets a batch thread run on a free
// core or in its fair share, but never preempt a running thread on waking.
void YieldOnWaking() {
#if defined(__linux__)
  sched_param param{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}
}  // namespace

std::size_t WorkerPool::DefaultThreadCount() {
  std::size_t hardware = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(hardware, 2, 8);
}

WorkerPool::WorkerPool(std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workAvailable_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::Submit(Job job) { Submit(std::string(), std::move(job)); }

void WorkerPool::Submit(const std::string& key, Job job) {
  {
    std::lock_guard lock(mutex_);
    ++pending_;
    if (!key.empty()) {
      auto [it, isNew] = keyed_.try_emplace(key);
      if (!isNew) {
        // Another job of this key is ready or running; this one waits for it.
        it->second.push_back(std::move(job));
        return;
      }
    }
    ready_.push_back(Task{std::move(job), key});
  }
  workAvailable_.notify_one();
}

void WorkerPool::WaitIdle() {
  assert(runningPool != this && "WaitIdle called from one of the pool's own jobs");
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return pending_ == 0; });
}

std::size_t WorkerPool::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

void WorkerPool::WorkerLoop() {
  runningPool = this;
  YieldOnWaking();
  while (true) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      // While stopping, stay until nothing is pending: a running keyed job
      // may still hand its successor to the ready queue.
      workAvailable_.wait(lock, [this] { return !ready_.empty() || (stopping_ && pending_ == 0); });
      if (ready_.empty()) return;
      task = std::move(ready_.front());
      ready_.pop_front();
    }
    Run(task);
  }
}

void WorkerPool::Run(Task& task) {
  try {
    task.job();
  } catch (const std::exception& e) {
    DR_LOG_ERROR("worker job failed: {}", e.what());
  } catch (...) {
    DR_LOG_ERROR("worker job failed: unknown exception");
  }
  task.job = nullptr;  // release what the job holds before it counts as done
  bool wake = false;
  bool nowIdle = false;
  {
    std::lock_guard lock(mutex_);
    if (!task.key.empty()) {
      auto it = keyed_.find(task.key);
      assert(it != keyed_.end());
      if (it->second.empty()) {
        keyed_.erase(it);
      } else {
        ready_.push_back(Task{std::move(it->second.front()), task.key});
        it->second.pop_front();
        wake = true;
      }
    }
    nowIdle = --pending_ == 0;
  }
  if (wake) workAvailable_.notify_one();
  if (nowIdle) {
    idle_.notify_all();
    workAvailable_.notify_all();  // lets workers leave when stopping
  }
}

}  // namespace dr
