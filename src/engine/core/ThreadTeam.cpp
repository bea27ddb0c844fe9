#include "engine/core/ThreadTeam.h"

#include <algorithm>

namespace dr {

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
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ThreadTeam::Run(int count, const Task& task, int threads) {
  if (count <= 0) return;
  const int size = threads > 0 ? std::min(threads, Size()) : Size();
  const int helpers = std::min(size, count) - 1;
  if (helpers <= 0) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    count_ = count;
    seats_ = helpers;
    done_ = 0;
    next_.store(0, std::memory_order_relaxed);
    ++batch_;
    ++inside_;  // the caller
  }
  // Only as many as may join: the others sleep on.
  if (helpers >= static_cast<int>(workers_.size())) {
    wake_.notify_all();
  } else {
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
  }
  Work(task, count, true);
  // Wait for the workers still inside the batch too: one that took no task
  // must not carry this batch's counter into the next.
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return done_ == count_ && inside_ == 0; });
  task_ = nullptr;
  seats_ = 0;
}

void ThreadTeam::Work(const Task& task, int count, bool caller) {
  int finished = 0;
  for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
    task(i);
    ++finished;
  }
  bool last;
  {
    std::lock_guard lock(mutex_);
    done_ += finished;
    --inside_;
    last = done_ == count_ && inside_ == 0;
  }
  if (last && !caller) finished_.notify_one();
}

void ThreadTeam::WorkerLoop() {
  unsigned long seen = 0;
  for (;;) {
    const Task* task;
    int count;
    {
      // A seat is taken under the same lock as the wait, so a worker joins
      // each batch at most once and never one that has already ended.
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || (batch_ != seen && seats_ > 0); });
      if (stopping_) return;
      seen = batch_;
      --seats_;
      ++inside_;
      task = task_;
      count = count_;
    }
    Work(*task, count, false);
  }
}

}  // namespace dr
