// The thread team runs every task of a batch exactly once and never lets a
// batch leak into the next, whatever the team size and batch lengths.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/ThreadTeam.h"

namespace dr {
namespace {

TEST(ThreadTeamTest, EveryTaskRunsOnceInBackToBackBatchesOfAnyLength) {
  for (int size : {1, 2, 4, 7}) {
    ThreadTeam team(size);
    EXPECT_EQ(team.Size(), size);
    // Short batches right after long ones are where a late worker would
    // carry the old batch's counter into the new one.
    const int lengths[] = {0, 1, 2, 50, 1, 3, 200, 0, 7, 1, 64};
    for (int round = 0; round < 30; ++round) {
      for (int length : lengths) {
        auto runs = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(length) + 1);
        team.Run(length, [&](int i) {
          ASSERT_GE(i, 0);
          ASSERT_LT(i, length);
          runs[static_cast<size_t>(i)].fetch_add(1);
        });
        for (int i = 0; i < length; ++i)
          ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1)
              << "size " << size << " length " << length << " task " << i;
      }
    }
  }
}

/// What a batch of `count` tasks of 2 ms each left behind once Run returned:
/// how many had finished and which threads ran them.
struct SleepingBatch {
  int finished = 0;
  std::set<std::thread::id> threads;
};

SleepingBatch RunSleepingTasks(ThreadTeam& team, int count, int threads = 0) {
  std::mutex mutex;
  SleepingBatch batch;
  std::atomic<int> finished{0};
  team.Run(
      count,
      [&](int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        {
          std::lock_guard lock(mutex);
          batch.threads.insert(std::this_thread::get_id());
        }
        finished.fetch_add(1);
      },
      threads);
  batch.finished = finished.load();
  return batch;
}

TEST(ThreadTeamTest, WorkIsSharedAndRunReturnsOnlyWhenAllIsDone) {
  ThreadTeam team(4);
  auto [finished, threads] = RunSleepingTasks(team, 64);
  EXPECT_EQ(finished, 64);
  EXPECT_GT(threads.size(), 1u) << "64 sleeping tasks on a team of 4 ran on one thread";
  EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "the caller takes part";
}

TEST(ThreadTeamTest, WorkersThatFellAsleepBetweenBatchesAreWokenForTheNext) {
  // Workers sleep between batches: a batch that comes at once or after a
  // pause must still reach them, or the caller would quietly do all the
  // work alone.
  ThreadTeam team(4);
  const int pausesMicros[] = {5000, 0, 150, 190, 200, 210, 250, 400, 1000, 3000, 5000};
  for (int pause : pausesMicros) {
    std::this_thread::sleep_for(std::chrono::microseconds(pause));
    auto [finished, threads] = RunSleepingTasks(team, 32);
    EXPECT_EQ(finished, 32) << "after a pause of " << pause << " us";
    EXPECT_GT(threads.size(), 1u) << "after a pause of " << pause << " us, one thread did it all";
  }
}

TEST(ThreadTeamTest, ABatchRunsOnNoMoreThreadsThanItAsksFor) {
  // A small batch asks for fewer threads; the ones left out must stay out of
  // it, and the next batch asking for all of them must get them again.
  ThreadTeam team(4);
  const struct {
    int threads;
    size_t most;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 4}, {9, 4}, {2, 2}, {1, 1}, {4, 4}};
  for (const auto& c : cases) {
    auto [finished, threads] = RunSleepingTasks(team, 32, c.threads);
    EXPECT_EQ(finished, 32) << "asking for " << c.threads;
    EXPECT_LE(threads.size(), c.most) << "asking for " << c.threads;
    EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "asking for " << c.threads;
    if (c.most > 1) {
      EXPECT_GT(threads.size(), 1u) << "asking for " << c.threads;
    }
  }
}

}  // namespace
}  // namespace dr
