#pragma once
/// A small team of threads that works through one batch of numbered tasks at
/// a time, with the calling thread joining in: Run(n, fn) calls fn(0..n-1),
/// each exactly once, spread over the team, and returns when all are done.
///
/// It is for short, frame-sized work split into pieces (the software
/// renderer's screen strips): the threads stay parked between batches, so a
/// batch starts without creating threads. Tasks must not call Run themselves.
/// Threads that run out of work sleep at once, and the caller sleeps while the
/// last workers finish: a thread that watched for work would burn a core
/// between frames, which a phone pays for in battery and heat. A batch may
/// ask for fewer threads than the team has: a small batch costs more in
/// waking threads and moving its data between cores than it gains.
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

  /// Calls task(i) for every i in [0, count) and waits for all of them, on at
  /// most `threads` threads (the caller included; 0 or more than Size(): all).
  void Run(int count, const Task& task, int threads = 0);

  /// Threads that take part in a batch, the caller included.
  int Size() const { return static_cast<int>(workers_.size()) + 1; }
  static int DefaultSize();

 private:
  void WorkerLoop();
  /// Takes tasks of the batch in progress until all are handed out, then
  /// leaves it (the last worker out wakes the waiting caller).
  void Work(const Task& task, int count, bool caller);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  // All under mutex_ except next_.
  const Task* task_ = nullptr;  // the batch in progress
  int count_ = 0;
  int seats_ = 0;            // workers that may still join the batch
  int done_ = 0;             // tasks finished in this batch
  int inside_ = 0;           // threads working on the batch
  unsigned long batch_ = 0;  // grows with every batch
  bool stopping_ = false;
  std::atomic<int> next_{0};  // the next task number to hand out
};

}  // namespace dr
