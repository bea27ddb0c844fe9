#pragma once
/// A fixed set of worker threads for file reading, writing and parsing.
///
/// Jobs submitted with a key (a file path) form one queue per key: they run
/// in submission order and never two at once, so a band file dropped and
/// wanted again at once is read only after its write has finished. Jobs
/// without a key, and jobs of different keys, run in parallel.
///
/// On Linux the workers are batch threads: a job handed over wakes one
/// without taking the core of the thread that handed it (the main loop).
///
/// A job that throws is logged with the exception's text; the pool goes on.
/// The destructor runs every job already submitted, then joins the threads,
/// so no save queued before shutdown is lost.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace dr {

class WorkerPool {
 public:
  using Job = std::function<void()>;

  /// Threads for a pool made without a count: the hardware's, from 2 to 8.
  static std::size_t DefaultThreadCount();

  explicit WorkerPool(std::size_t threads = DefaultThreadCount());
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Runs `job` on some worker.
  void Submit(Job job);
  /// Runs `job` after every job submitted earlier with the same key.
  void Submit(const std::string& key, Job job);
  /// Blocks until every submitted job (and every job they submitted) has
  /// finished. Must not be called from a job.
  void WaitIdle();

  std::size_t ThreadCount() const { return threads_.size(); }
  /// Jobs submitted and not yet finished.
  std::size_t Pending() const;

 private:
  struct Task {
    Job job;
    std::string key;  // empty: no key
  };

  void WorkerLoop();
  void Run(Task& task);

  mutable std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable idle_;
  std::deque<Task> ready_;
  // Per key, the jobs waiting behind the one that is ready or running.
  std::unordered_map<std::string, std::deque<Job>> keyed_;
  std::size_t pending_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace dr
