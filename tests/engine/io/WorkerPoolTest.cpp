#include "engine/io/WorkerPool.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempFolder.h"

namespace dr {
namespace {

TEST(WorkerPool, DefaultSizeIsTwoToEight) {
  EXPECT_GE(WorkerPool::DefaultThreadCount(), 2u);
  EXPECT_LE(WorkerPool::DefaultThreadCount(), 8u);
  WorkerPool pool;
  EXPECT_EQ(pool.ThreadCount(), WorkerPool::DefaultThreadCount());
}

#if defined(__linux__)
// The main loop hands a save to a worker mid-frame; the woken worker must not
// take its core (a batch thread never preempts on waking), and the thread that
// made the pool keeps its own scheduling.
TEST(WorkerPool, WorkersAreBatchThreadsThatDoNotPreemptOnWaking) {
  const int before = sched_getscheduler(0);
  WorkerPool pool(2);
  std::atomic<int> policy{-1};
  pool.Submit([&] { policy = sched_getscheduler(0); });
  pool.WaitIdle();
  EXPECT_EQ(policy.load(), SCHED_BATCH);
  EXPECT_EQ(sched_getscheduler(0), before);
}
#endif

TEST(WorkerPool, RunsEveryJobIncludingJobsSubmittedByJobs) {
  WorkerPool pool(4);
  std::atomic<int> count{0};
  for (int i = 0; i < 500; ++i) {
    pool.Submit([&] {
      ++count;
      // The inner job refers to the test's own count and pool, not to the outer job, so it stays
      // valid after the outer one has ended. 500 outer and 500 inner jobs make 1000.
      pool.Submit([&] { ++count; });
    });
  }
  pool.WaitIdle();
  EXPECT_EQ(count.load(), 1000);
  EXPECT_EQ(pool.Pending(), 0u);
}

// Jobs of one key run in submission order and never overlap, while the
// pool is busy with other keys and unkeyed jobs.
TEST(WorkerPool, JobsOfOneKeyRunInOrderOneAtATime) {
  constexpr int kKeys = 4;
  constexpr int kJobs = 300;
  WorkerPool pool(8);
  std::mutex mutex;
  std::map<std::string, std::vector<int>> order;
  std::atomic<int> running[kKeys] = {};
  std::atomic<int> overlaps{0};
  for (int i = 0; i < kJobs; ++i) {
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "Json_Maps_mapto" + std::to_string(k) + ".json";
      // key, k and i are copied because the loop has moved on by the time the job runs.
      pool.Submit(key, [&, key, k, i] {
        // fetch_add returns the value before the addition, so anything but 0 means another job of
        // this key is still running. The yield then widens the window in which an overlap would
        // show.
        if (running[k].fetch_add(1) != 0) ++overlaps;
        std::this_thread::yield();
        {
          // Jobs of different keys do run together and share the map, so it needs the lock.
          std::lock_guard lock(mutex);
          order[key].push_back(i);
        }
        running[k].fetch_sub(1);
      });
    }
    pool.Submit([] { std::this_thread::yield(); });
  }
  pool.WaitIdle();
  EXPECT_EQ(overlaps.load(), 0);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kKeys));
  for (const auto& [key, seen] : order) {
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kJobs)) << key;
    for (int i = 0; i < kJobs; ++i) ASSERT_EQ(seen[i], i) << key;
  }
}

// A band dropped and wanted again at once reads what its drop wrote.
TEST(WorkerPool, ReadAfterWriteOnOneFileSeesTheWrite) {
  test::TempFolder folder;
  WorkerPool pool(8);
  std::vector<std::string> reads(50);
  for (int i = 0; i < 50; ++i) {
    // Ten write and read pairs share each file. Rounds 7 and 12 both use band2.json, and the read
    // of round 7 must see 7, neither an older text nor 12.
    const std::string file = folder / ("band" + std::to_string(i % 5) + ".json");
    const std::string text = "{\"band\":" + std::to_string(i) + "}";
    pool.Submit(file, [file, text] { FileSystem::WriteTextAtomic(file, text); });
    // Each job fills its own slot of a vector that is already at full size, so no lock is needed.
    pool.Submit(file,
                [file, &reads, i] { reads[i] = FileSystem::ReadText(file).value_or("none"); });
  }
  pool.WaitIdle();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(reads[i], "{\"band\":" + std::to_string(i) + "}");
}

TEST(WorkerPool, DifferentKeysRunSideBySide) {
  WorkerPool pool(2);
  std::promise<void> aStarted, bStarted;
  auto aSeen = aStarted.get_future().share();
  auto bSeen = bStarted.get_future().share();
  std::atomic<bool> bothMet{true};
  // Each waits for the other: only possible if both run at once. The wait is
  // bounded so a fault shows as a failure, not a hang.
  pool.Submit("a.json", [&] {
    aStarted.set_value();
    if (bSeen.wait_for(std::chrono::seconds(20)) != std::future_status::ready) bothMet = false;
  });
  pool.Submit("b.json", [&] {
    bStarted.set_value();
    if (aSeen.wait_for(std::chrono::seconds(20)) != std::future_status::ready) bothMet = false;
  });
  pool.WaitIdle();
  EXPECT_TRUE(bothMet.load());
}

TEST(WorkerPool, ThrowingJobIsLoggedAndTheKeyQueueGoesOn) {
  Log::StartCapture();
  // Needs no lock, because the jobs that append to it share one key and never overlap.
  std::vector<int> ran;
  {
    WorkerPool pool(3);
    pool.Submit("save.json", [&] { ran.push_back(1); });
    pool.Submit("save.json", [] { throw std::runtime_error("disk on fire"); });
    // An int is not a std::exception and has no text, hence the "unknown exception" line.
    pool.Submit("save.json", [] { throw 42; });
    pool.Submit("save.json", [&] { ran.push_back(2); });
    pool.WaitIdle();
  }
  Log::StopCapture();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Log::Captured("worker job failed: disk on fire"));
  EXPECT_TRUE(Log::Captured("worker job failed: unknown exception"));
}

TEST(WorkerPool, DestructorFinishesEverySubmittedJob) {
  std::atomic<int> done{0};
  {
    WorkerPool pool(2);
    // There is no WaitIdle here: the sleeping jobs of one key take at least 8 ms in a row, so many
    // are likely still queued when the destructor starts. 40 keyed and 40 plain jobs make 80.
    for (int i = 0; i < 40; ++i) {
      pool.Submit("one.json", [&] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++done;
      });
      pool.Submit([&] { ++done; });
    }
  }
  EXPECT_EQ(done.load(), 80);
}

}  // namespace
}  // namespace dr
