// The task conditions, progress numbers and settling against a player
// record, and the chain's content file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../engine/io/TempFolder.h"
#include "data/PlayerData.h"
#include "engine/core/ContentError.h"
#include "support/SourcePaths.h"
#include "tasks/Task.h"
#include "tasks/TaskManeger.h"

namespace {

using Type = Task::TaskType;

// Fills a task directly, without the checks of Task::LoadChain, so that an empty number list or an
// unknown type can reach Check and GetRate. The number list holds a target level for Deep and an
// ore id with a count for Get.
Task Make(Type type, std::vector<int> number, int coin = 0, int gold = 0) {
  Task t;
  t.title = "t";
  t.taskType = type;
  t.number = std::move(number);
  t.coin = coin;
  t.goldCoin = gold;
  return t;
}

// A record with only the ores and the deepest level set. The rest keeps PlayerData's defaults, and
// the settling tests count on two of them: 500 coins and no gold.
PlayerData Holding(std::vector<PlayerOreData> ores, int maxDeep = 0) {
  PlayerData d;
  d.ores = std::move(ores);
  d.maxDeep = maxDeep;
  return d;
}

// Levels are negative below ground, so a depth task is met when maxDeep is at or under its target:
// -51 meets -50, -20 does not. Each row goes through both Check and GetRate.
TEST(TaskTest, ConditionsAndProgressByType) {
  struct Case {
    const char* name;
    Task task;
    PlayerData data;
    bool holds;
    // The order of the pair depends on the type: Deep gives deepest reached, then target; Get
    // gives required, then held; the kill and unknown types give two zeros.
    std::array<int, 2> rate;
  };
  // Two rows guard the odd inputs. An empty number list must fail even at -999 and report a target
  // of 0. The unknown type has equal numbers, which would pass as a kill task, so its false shows
  // that it does not fall into that case.
  const Case cases[] = {
      {"depth not reached", Make(Type::Deep, {-50}), Holding({}, -20), false, {-20, -50}},
      {"depth exactly", Make(Type::Deep, {-50}), Holding({}, -50), true, {-50, -50}},
      {"deeper", Make(Type::Deep, {-50}), Holding({}, -51), true, {-51, -50}},
      {"ore not held", Make(Type::Get, {3, 10}), Holding({{1, 40}}), false, {10, 0}},
      {"ore short", Make(Type::Get, {3, 10}), Holding({{3, 9}}), false, {10, 9}},
      {"ore exactly", Make(Type::Get, {3, 10}), Holding({{1, 2}, {3, 10}}), true, {10, 10}},
      {"kill reached in the asset", Make(Type::Kill, {5, 5}), Holding({}), true, {0, 0}},
      {"kill short", Make(Type::Kill, {5, 4}), Holding({}), false, {0, 0}},
      {"depth without numbers", Make(Type::Deep, {}), Holding({}, -999), false, {-999, 0}},
      {"unknown type", Make(static_cast<Type>(7), {0, 0}), Holding({}), false, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.task.Check(c.data), c.holds) << c.name;
    EXPECT_EQ(c.task.GetRate(c.data), c.rate) << c.name;
  }
}

// Over takes the required count out of the held entry. Holding 10 of 10 leaves nothing and the
// entry goes, while 12 leaves an entry of 2.
TEST(TaskTest, HandingInOreRemovesTheEntryOnlyWhenNoneIsLeft) {
  const Task task = Make(Type::Get, {3, 10}, 200, 5);
  PlayerData exact = Holding({{1, 4}, {3, 10}, {5, 1}});
  ASSERT_TRUE(task.Over(exact));
  EXPECT_EQ(exact.GetOreById(3), nullptr);
  ASSERT_EQ(exact.ores.size(), 2u) << "the other entries stay, in order";
  EXPECT_EQ(exact.ores[0].id, 1);
  EXPECT_EQ(exact.ores[1].id, 5);
  // The reward is added to the default 500 coins, not set in their place.
  EXPECT_EQ(exact.coin, 500 + 200);
  EXPECT_EQ(exact.goldCoin, 5);

  PlayerData more = Holding({{3, 12}});
  ASSERT_TRUE(task.Over(more));
  // This has to stop the test on null, because the next line reads through the pointer.
  ASSERT_NE(more.GetOreById(3), nullptr);
  EXPECT_EQ(more.GetOreById(3)->num, 2);
}

// Settling is all or nothing: with 9 of 10 pieces Over returns false, takes no ore and pays no
// reward.
TEST(TaskTest, SettlingAnUnmetTaskChangesNothing) {
  const Task task = Make(Type::Get, {3, 10}, 200, 5);
  PlayerData short_ = Holding({{3, 9}});
  EXPECT_FALSE(task.Over(short_));
  EXPECT_EQ(short_.GetOreById(3)->num, 9);
  EXPECT_EQ(short_.coin, 500);
  EXPECT_EQ(short_.goldCoin, 0);

  // The record holds ore while the task asks only for depth, so a settlement that took ore
  // whatever the type would show here.
  PlayerData deep = Holding({{3, 9}}, -60);
  ASSERT_TRUE(Make(Type::Deep, {-50}, 10, 1).Over(deep));
  EXPECT_EQ(deep.GetOreById(3)->num, 9) << "a depth task hands in no ore";
  EXPECT_EQ(deep.maxDeep, -60);
}

// Each amount appears only when it is not zero, and with neither the prefix still stands alone.
TEST(TaskTest, RewardTextForms) {
  EXPECT_EQ(TaskManeger::AwardText(Make(Type::Deep, {-1}, 200, 5)), "奖励：200能量值5金币");
  EXPECT_EQ(TaskManeger::AwardText(Make(Type::Deep, {-1}, 200, 0)), "奖励：200能量值");
  EXPECT_EQ(TaskManeger::AwardText(Make(Type::Deep, {-1}, 0, 5)), "奖励：5金币");
  EXPECT_EQ(TaskManeger::AwardText(Make(Type::Deep, {-1}, 0, 0)), "奖励：");
}

// The text prints GetRate's second value first: {10, 4} becomes 4/10 and {-20, -50} becomes
// -50/-20. A kill task shows 0/0 whatever its numbers are.
TEST(TaskTest, ProgressLineReadsHeldOverRequiredAndTargetOverDeepest) {
  EXPECT_EQ(TaskManeger::ProgressText(Make(Type::Get, {3, 10}), Holding({{3, 4}})), "进度：4/10");
  EXPECT_EQ(TaskManeger::ProgressText(Make(Type::Deep, {-50}), Holding({}, -20)), "进度：-50/-20");
  EXPECT_EQ(TaskManeger::ProgressText(Make(Type::Kill, {3, 0}), Holding({})), "进度：0/0");
}

class TaskChainFile : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so one test can try many chains. The stream is a temporary
  // that closes at the end of its statement, so the text is on disk before LoadChain opens the
  // path.
  std::string Write(const std::string& text) {
    const std::string path = folder.Path() + "/tasks.json";
    std::ofstream(path) << text;
    return path;
  }
  /// The dr::ContentError's message, or "" when the chain loads.
  std::string Error(const std::string& text) {
    // Only ContentError is caught; an exception of another type escapes and fails the test.
    try {
      Task::LoadChain(Write(text));
    } catch (const dr::ContentError& e) {
      return e.what();
    }
    return "";
  }
  dr::test::TempFolder folder;
};

TEST_F(TaskChainFile, TheGamesChainTeachesAndLeadsDeep) {
  const std::vector<Task> chain = Task::LoadChain(dr::test::ContentFile("tasks/tasks.json"));
  ASSERT_GE(chain.size(), 12u);
  // Starting from 0, the first depth target must be negative and each later one lower than the
  // last, whatever ore tasks stand between them.
  int deepest = 0;
  bool handsInOre = false;
  for (const Task& t : chain) {
    EXPECT_NE(t.taskType, Type::Kill) << t.title << ": nothing counts kills";
    EXPECT_FALSE(t.info.empty()) << t.title;
    EXPECT_FALSE(t.taskInfo.empty()) << t.title;
    // number[0] can be read here because LoadChain refuses a depth task that has no target level.
    if (t.taskType == Type::Deep) {
      EXPECT_LT(t.number[0], deepest) << t.title << ": each depth task goes deeper";
      deepest = t.number[0];
    }
    if (t.taskType == Type::Get) handsInOre = true;
  }
  EXPECT_TRUE(handsInOre);
  EXPECT_LE(deepest, -500);
}

// Entries are counted from zero, so a fault in the second task is reported as tasks[1]. A chain
// that loads by mistake gives an empty error, in which neither the message nor the file name is
// found.
TEST_F(TaskChainFile, BadChainsNameTheEntryAndField) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"tasks": []})", "tasks: holds no task"},
      {R"({"tasks": [{"title": "", "number": [-1]}]})", "tasks[0]: title: is empty"},
      {R"({"tasks": [{"title": "a", "number": [-1]}, {"title": "b", "coin": -1, "number": [-1]}]})",
       "tasks[1]: coin: must not be negative"},
      {R"({"tasks": [{"title": "a", "taskType": 1, "number": [3]}]})",
       "tasks[0]: number: an ore task needs an ore id and a count"},
      {R"({"tasks": [{"title": "a", "taskType": 1, "number": [0, 5]}]})",
       "tasks[0]: number: the ore id must be 1 or more"},
      {R"({"tasks": [{"title": "a", "taskType": 0}]})",
       "tasks[0]: number: a depth task needs its target level"},
      {R"({"tasks": [{"title": "a", "taskType": 5, "number": [1, 1]}]})",
       "tasks[0]: taskType: must be 0 (depth), 1 (ore) or 2 (kill)"},
      {R"({"tasks": [{"title": 3}]})", "tasks[0].title"},
  };
  for (const auto& c : cases) {
    const std::string error = Error(c.text);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_NE(error.find("tasks.json"), std::string::npos) << error;
  }
  // Text that is not JSON must also arrive as a ContentError naming the file, not as the parser's
  // own exception.
  EXPECT_NE(Error("not json").find("tasks.json"), std::string::npos);
}

}  // namespace
