// The save store and the worker/main-thread queue.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../engine/io/TempFolder.h"
#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"

namespace {

// Each default differs from the zero value of its type, so a key that a file lacks can be told
// apart from one read as zero or blank. The order in Fields() is the order of the keys in the
// saved text.
struct Sample {
  int id = 7;
  double life = -1;
  std::string name = "default";
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("id", &Sample::id), dr::Field("life", &Sample::life),
                         dr::Field("name", &Sample::name));
  }
};

class SaveStoreTest : public ::testing::Test {
 protected:
  // The data folder must be set before Init, because the store derives persistentDataPath from it.
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::FileSystem::SetDataFolder(folder_.Path());
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    dr::Log::StartCapture();
  }
  // Workers are waited for first: a job still running could otherwise log or queue work while the
  // capture stops and the engine is reset.
  void TearDown() override {
    Loom::WaitForWorkers();
    dr::Log::StopCapture();
    dr::Engine::Get().Reset();
  }
  // Steps of 1/60 s, so 30 frames make half a second of unscaled time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) dr::Engine::Get().Frame(1.0 / 60);
  }
  dr::test::TempFolder folder_;
};

TEST_F(SaveStoreTest, PathsFollowTheSaveNameRule) {
  JsonUtil& store = JsonUtil::instance();
  EXPECT_EQ(store.persistentDataPath, folder_.Path() + "/JsonData1");
  EXPECT_EQ(store.JsonPath("Player_data"), folder_.Path() + "/JsonData1/Json_Player_data.json");
  EXPECT_FALSE(store.isFile("Player_data"));
}

TEST_F(SaveStoreTest, OpeningASaveFolderSweepsTemporariesOfKilledRuns) {
  const std::string saves = folder_.Path() + "/other/JsonData1";
  ASSERT_TRUE(dr::FileSystem::CreateDirectories(saves));
  const std::string left = saves + "/.Json_Player_data.json.tmp.1.0";
  ASSERT_TRUE(dr::FileSystem::WriteTextAtomic(left, "{\"ver"));
  // The file was written a moment ago, so its access and modification times are set back by 60 s
  // to make it look like the remains of an earlier run.
  struct timeval back[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
  ASSERT_EQ(::utimes(left.c_str(), back), 0);
  dr::FileSystem::SetDataFolder(folder_.Path() + "/other");
  JsonUtil::instance().Init();
  EXPECT_FALSE(dr::FileSystem::Exists(left));
}

TEST_F(SaveStoreTest, MissingFileGivesNothingAndLogs) {
  EXPECT_FALSE(JsonUtil::instance().Load<Sample>("nothing").has_value());
  EXPECT_TRUE(dr::Log::Captured("文件不存在"));
}

TEST_F(SaveStoreTest, SaveThenLoadKeepsEveryFieldAndReplacesTheWholeFile) {
  JsonUtil& store = JsonUtil::instance();
  // The 200-character name makes the first file longer than the second. Were the old file
  // overwritten in place without being cut, its tail would follow the new text and the exact
  // comparison below would fail.
  Sample big{1234567, 0.1f, std::string(200, 'x')};
  store.Save("s", big);
  Sample small{2, 3.5, ""};
  store.Save("s", small);
  EXPECT_TRUE(dr::Log::Captured("保存成功"));
  auto text = dr::FileSystem::ReadText(store.JsonPath("s"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, R"({"id":2,"life":3.5,"name":""})");
  auto back = store.Load<Sample>("s");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, 2);
  EXPECT_EQ(back->life, 3.5);
  EXPECT_EQ(back->name, "");
  EXPECT_TRUE(dr::Log::Captured("加载成功"));
}

TEST_F(SaveStoreTest, MissingKeysKeepDefaultsAndBrokenTextThrows) {
  JsonUtil& store = JsonUtil::instance();
  // The unknown key is skipped, the integer 2 is accepted for a double, and the absent id stays at
  // 7.
  store.SaveText("partial", R"({"life":2,"extra":[1,2]})");
  auto rec = store.Load<Sample>("partial");
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->id, 7);
  EXPECT_EQ(rec->life, 2);
  // A value of the wrong type throws, unlike a missing file, for which Load returns an empty
  // optional.
  store.SaveText("broken", R"({"id":"seven")");
  EXPECT_THROW(store.Load<Sample>("broken"), dr::RecordError);
}

TEST_F(SaveStoreTest, KeepAsideNeverReplacesAnEarlierCopy) {
  // KeepAside moves the file away and returns where it went, so two calls in quick succession must
  // still choose different paths.
  JsonUtil& store = JsonUtil::instance();
  store.SaveText("p", "first");
  std::string a = store.KeepAside("p");
  store.SaveText("p", "second");
  std::string b = store.KeepAside("p");
  ASSERT_NE(a, "");
  ASSERT_NE(b, "");
  EXPECT_NE(a, b);
  EXPECT_EQ(*dr::FileSystem::ReadText(a), "first");
  EXPECT_EQ(*dr::FileSystem::ReadText(b), "second");
  EXPECT_FALSE(store.isFile("p"));
}

TEST_F(SaveStoreTest, WorkerResultIsAppliedInALaterFrameOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  // Atomic because the worker writes it; `applied` can be a plain bool since the queued item runs
  // on the main thread, inside Frames.
  std::atomic<bool> workerRan{false};
  bool applied = false;
  std::thread::id appliedOn;
  Loom::RunAsync([&] {
    workerRan = true;
    Loom::QueueOnMainThread([&] {
      applied = true;
      appliedOn = std::this_thread::get_id();
    });
  });
  Loom::WaitForWorkers();
  EXPECT_TRUE(workerRan);
  EXPECT_FALSE(applied);
  Frames(1);
  EXPECT_TRUE(applied);
  EXPECT_EQ(appliedOn, mainThread);
  EXPECT_EQ(Loom::numThreads.load(), 0);
}

TEST_F(SaveStoreTest, ThrowingJobIsLoggedAndStillCounted) {
  // An exception that leaves a thread's function ends the process, so the job runner has to catch
  // it, log its text and still lower numThreads.
  Loom::RunAsync([] { throw std::runtime_error("disk on fire"); });
  Loom::WaitForWorkers();
  EXPECT_EQ(Loom::numThreads.load(), 0);
  bool found = false;
  for (const std::string& line : dr::Log::CapturedLines())
    if (line.rfind("RunAction error", 0) == 0 && line.find("disk on fire") != std::string::npos)
      found = true;
  EXPECT_TRUE(found);
}

TEST_F(SaveStoreTest, NinthJobWaitsForAFreeSlot) {
  std::atomic<bool> release{false};
  for (int i = 0; i < Loom::maxThreads; ++i)
    Loom::RunAsync([&] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  EXPECT_EQ(Loom::numThreads.load(), Loom::maxThreads);
  // The release must come from another thread, since the main one is blocked inside the next
  // RunAsync until a slot is free.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    release = true;
  });
  Loom::RunAsync([] {});
  // RunAsync could only return after the releaser let a job finish.
  EXPECT_TRUE(release.load());
  releaser.join();
  Loom::WaitForWorkers();  // the jobs read `release`, which lives on this stack
}

TEST_F(SaveStoreTest, QueueOrderDelaysAndPause) {
  std::vector<std::string> seen;
  Loom::Current();
  Frames(1);
  Loom::QueueOnMainThread([&] {
    seen.push_back("a");
    // Queued while the queue is being drained, so it waits for the next frame.
    Loom::QueueOnMainThread([&] { seen.push_back("nested"); });
  });
  Loom::QueueOnMainThread([&] { seen.push_back("b"); });
  Loom::QueueOnMainThread([&] { seen.push_back("late"); }, 0.5f);
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "nested"}));
  // At time scale 0, 60 frames (1 s) bring `late` no nearer, so delays count scaled time. At scale
  // 1 another 40 frames add about 0.67 s, more than the 0.5 s it asked for.
  dr::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(seen.size(), 3u);
  dr::Time::SetTimeScale(1);
  Frames(40);
  EXPECT_EQ(seen.back(), "late");
}

TEST_F(SaveStoreTest, SameKeyJobsRunInOrder) {
  std::vector<int> order;
  std::mutex m;
  for (int i = 0; i < 20; ++i)
    Loom::RunAsync(
        [&, i] {
          // Sleeps cycle through 0, 200 and 400 µs: if jobs with one key overlapped, job 3 with no
          // sleep would tend to overtake job 2.
          std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 3)));
          std::lock_guard lock(m);
          order.push_back(i);
        },
        "Maps_mapto3");
  Loom::WaitForWorkers();
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(SaveStoreTest, SceneChangeDropsQueuedItemsAndLateResultsOfTheOldScene) {
  bool queuedRan = false, lateRan = false, freshRan = false;
  std::atomic<bool> go{false};
  Loom::Current();
  // The job starts under the old scene and is held by `go` until the new scene has its host, so
  // its result is queued when there is a new host it could wrongly reach.
  Loom::RunAsync([&] {
    while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Loom::QueueOnMainThread([&] { lateRan = true; });
  });
  dr::Engine::Get().ReplaceSceneAtEndOfFrame("Next", nullptr);
  Frames(1);  // drains, then the scene (and its host) goes at the end of the frame
  Loom::QueueOnMainThread([&] { queuedRan = true; });
  Loom::Current();  // the new scene's host
  go = true;
  Loom::WaitForWorkers();
  Loom::QueueOnMainThread([&] { freshRan = true; });
  Frames(2);
  EXPECT_FALSE(lateRan) << "a result for the old scene reached the new one";
  EXPECT_TRUE(queuedRan);
  EXPECT_TRUE(freshRan);
}

}  // namespace
