#include "engine/core/ThreadTeam.h"

#include <algorithm>
#include <chrono>

namespace dr {

namespace {

/// True as soon as `ready()` holds, false when it has not within `micros`.
/// Looking out for a moment is cheaper than sleeping when the wait is short:
/// a thread asleep on a condition variable costs a futex call to wake and a
/// trip through the scheduler, tens of microseconds on a busy machine, for a
/// frame whose batches take a few hundred. Each look ends with the
/// processor's spin hint, which gives way to the other thread of its core.
template <class Ready>
bool WatchFor(int micros, Ready ready) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::microseconds(micros);
  for (int round = 1;; ++round) {
    if (ready()) return true;
    if (round % 64 == 0 && Clock::now() >= until) return false;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
  }
}

}  // namespace

int ThreadTeam::DefaultSize() {
  int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hardware / 2, 1, 4);
}

ThreadTeam::ThreadTeam(int threads) {
  int size = threads > 0 ? threads : DefaultSize();
  for (int i = 1; i < size; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadTeam::~ThreadTeam() {
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true);
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ThreadTeam::Run(int count, const Task& task) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  bool wake;
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    count_ = count;
    done_ = 0;
    over_.store(false, std::memory_order_relaxed);
    next_.store(0, std::memory_order_relaxed);
    batch_.fetch_add(1, std::memory_order_release);
    wake = sleeping_ > 0;
  }
  // Workers still looking out for a batch take this one without being woken.
  if (wake) wake_.notify_all();
  TakeTasks();
  // Wait for the workers still inside the batch too: one that took no task
  // must not carry this batch's counter into the next. The last of them is
  // usually a few microseconds behind, so the caller looks out for it first.
  WatchFor(kWatchMicros, [this] { return over_.load(std::memory_order_acquire); });
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return done_ == count_ && inside_ == 0; });
  task_ = nullptr;
}

void ThreadTeam::TakeTasks() {
  // The batch is joined under the lock and left under it, so a worker that
  // wakes late finds no batch rather than one that has already ended.
  const Task* task;
  int count;
  {
    std::lock_guard lock(mutex_);
    task = task_;
    count = count_;
    if (!task) return;
    ++inside_;
  }
  int finished = 0;
  for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
    (*task)(i);
    ++finished;
  }
  std::lock_guard lock(mutex_);
  done_ += finished;
  --inside_;
  if (done_ == count_ && inside_ == 0) {
    over_.store(true, std::memory_order_release);
    finished_.notify_one();
  }
}

void ThreadTeam::WorkerLoop() {
  unsigned long seen = 0;
  for (;;) {
    // A frame's batches come in quick succession (its quads, then its
    // strips): a worker that has just finished one looks out for the next.
    const bool soon = WatchFor(kWatchMicros, [&] {
      return batch_.load(std::memory_order_acquire) != seen || stopping_.load();
    });
    {
      std::unique_lock lock(mutex_);
      if (!soon) {
        ++sleeping_;
        wake_.wait(lock, [&] { return stopping_.load() || batch_.load() != seen; });
        --sleeping_;
      }
      if (stopping_.load()) return;
      seen = batch_.load();
    }
    TakeTasks();
  }
}

}  // namespace dr
