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

void ThreadTeam::Run(int count, const Task& task) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) task(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    count_ = count;
    done_ = 0;
    next_.store(0, std::memory_order_relaxed);
    ++batch_;
  }
  wake_.notify_all();
  TakeTasks();
  // Wait for the workers still inside the batch too: one that took no task
  // must not carry this batch's counter into the next.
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
  if (done_ == count_ && inside_ == 0) finished_.notify_one();
}

void ThreadTeam::WorkerLoop() {
  unsigned long seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
      if (stopping_) return;
      seen = batch_;
    }
    TakeTasks();
  }
}

}  // namespace dr
