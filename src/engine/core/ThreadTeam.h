#pragma once
/// A small team of threads that works through one batch of numbered tasks at
/// a time, with the calling thread joining in: Run(n, fn) calls fn(0..n-1),
/// each exactly once, spread over the team, and returns when all are done.
///
/// It is for short, frame-sized work split into pieces (the software
/// renderer's screen strips): the threads stay parked between batches, so a
/// batch starts without creating threads. Tasks must not call Run themselves.
/// A worker that runs out of work looks out for the next batch for a moment
/// (kWatchMicros) before it sleeps, and so does the caller for the last
/// workers of its batch: a frame's batches follow each other closely.
/// A team of one thread runs everything on the caller.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dr {

class ThreadTeam {
 public:
  using Task = std::function<void(int)>;

  /// `threads` counts the caller; 0 picks from the hardware (half its
  /// threads, from 1 to 4, leaving the rest to the game's other workers).
  explicit ThreadTeam(int threads = 0);
  ~ThreadTeam();
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;

  /// Calls task(i) for every i in [0, count) and waits for all of them.
  void Run(int count, const Task& task);

  /// Threads that take part in a batch, the caller included.
  int Size() const { return static_cast<int>(workers_.size()) + 1; }
  static int DefaultSize();

 private:
  void WorkerLoop();
  void TakeTasks();
  /// How long a thread that has run out of work looks out for more before
  /// it sleeps: longer than the gaps between one frame's batches, far
  /// shorter than a frame.
  static constexpr int kWatchMicros = 200;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const Task* task_ = nullptr;  // the batch in progress
  int count_ = 0;
  std::atomic<int> next_{0};             // the next task number to hand out
  int done_ = 0;                         // tasks finished in this batch (under mutex_)
  int inside_ = 0;                       // threads working on the batch (under mutex_)
  std::atomic<bool> over_{false};        // done_ == count_ && inside_ == 0, for the watching caller
  std::atomic<unsigned long> batch_{0};  // grows with every batch (changed under mutex_)
  int sleeping_ = 0;                     // workers waiting on wake_ (under mutex_)
  std::atomic<bool> stopping_{false};
};

}  // namespace dr
