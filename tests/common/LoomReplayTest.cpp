// The main-thread queue's order and its replay schedule: worker results are
// applied in the order their jobs started whichever ends first, the frame that
// applied each is told, and a replay applies each at its scheduled frame only,
// waiting for a worker still busy with it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/Loom.h"
#include "engine/core/Engine.h"
#include "engine/core/ReplayHooks.h"
#include "engine/core/Time.h"

namespace {

using namespace std::chrono_literals;

class Heard : public dr::ReplayListener {
 public:
  void WorkerApplied(uint64_t frame, uint64_t job) override { applied.emplace_back(frame, job); }
  void SavePoint() override {}
  std::vector<std::pair<uint64_t, uint64_t>> applied;
};

class LoomReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::ReplayHooks::SetListener(&heard);
  }
  void TearDown() override {
    Loom::WaitForWorkers();
    dr::ReplayHooks::SetListener(nullptr);
    dr::ReplayHooks::ClearSchedule();
    dr::Engine::Get().Reset();
  }
  /// A job that waits `delay`, then queues its name for the main loop.
  uint64_t Job(const std::string& name, std::chrono::milliseconds delay) {
    return Loom::RunAsync([this, name, delay] {
      std::this_thread::sleep_for(delay);
      Loom::QueueOnMainThread([this, name] { order.push_back(name); });
    });
  }
  static uint64_t Frame() {
    dr::Engine::Get().Frame(1.0 / 60);
    return dr::Time::frameCount();
  }

  Heard heard;
  std::vector<std::string> order;
};

TEST_F(LoomReplayTest, ResultsComeInTheOrderTheirJobsStartedAndTheirFrameIsTold) {
  Loom::Initialize();
  const uint64_t slow = Job("slow", 60ms), fast = Job("fast", 0ms);
  Loom::WaitForWorkers();  // the fast one ended first
  const uint64_t frame = Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast"}));
  EXPECT_EQ(heard.applied,
            (std::vector<std::pair<uint64_t, uint64_t>>{{frame, slow}, {frame, fast}}));
}

TEST_F(LoomReplayTest, AReplayAppliesEachResultAtItsFrameOnlyAndWaitsForABusyWorker) {
  Loom::Initialize();
  const uint64_t first = dr::Time::frameCount() + 1;
  dr::ReplayHooks::BeginSchedule();
  const uint64_t a = Job("a", 0ms), b = Job("b", 0ms), late = Job("late", 150ms),
                 never = Job("x", 0ms);
  dr::ReplayHooks::ScheduleWorker(first + 2, b);
  dr::ReplayHooks::ScheduleWorker(first + 1, a);
  dr::ReplayHooks::ScheduleWorker(first + 1, late);  // still sleeping when its frame comes
  (void)never;                                       // applied by no frame of the recording
  std::this_thread::sleep_for(20ms);
  Frame();
  EXPECT_TRUE(order.empty()) << "finished, but not due in this frame";
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "late"})) << "the frame waited for the late one";
  Frame();
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "late", "b"}));
  EXPECT_EQ(heard.applied, (std::vector<std::pair<uint64_t, uint64_t>>{
                               {first + 1, a}, {first + 1, late}, {first + 2, b}}));
}

}  // namespace
