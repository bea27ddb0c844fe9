// The task chain played through the real binary: the first task handed in
// after a short dig, its reward saved with the record.
#include "GameRun.h"

namespace {

using e2e::json;

using TasksE2ETest = e2e::GameRun;

TEST_F(TasksE2ETest, TheFirstTaskIsHandedInAfterADigAndTheChainMovesOn) {
  auto run = Run(Script("task_hand_in.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;

  const json before = Dump("before.json"), ready = Dump("ready.json"), after = Dump("after.json");
  EXPECT_EQ(before["task"]["index"], 0);
  EXPECT_EQ(before["task"]["status"], "open");
  EXPECT_EQ(before["labels"]["TaskStatus"], "未完成");
  EXPECT_THAT(Strings(before["buttons"]), ::testing::Not(::testing::Contains("Submit")));

  ASSERT_EQ(ready["task"]["status"], "ready") << ready["task"];
  EXPECT_THAT(Strings(ready["buttons"]), ::testing::Contains("Submit"));
  // The 任务 button says so while the task can be handed in, and only then.
  EXPECT_FALSE(before["labels"].contains("TaskReadyText"));
  EXPECT_EQ(ready["labels"]["TaskReadyText"], "!");
  EXPECT_FALSE(after["labels"].contains("TaskReadyText"));

  EXPECT_EQ(after["task"]["index"], 1);
  EXPECT_THAT(Strings(after["tips"]), ::testing::Contains("完成任务"));
  EXPECT_THAT(Strings(after["buttons"]), ::testing::IsSupersetOf({"Task_0", "Task_1"}));
  const int coin = ready["player"]["coin"];
  EXPECT_EQ(after["player"]["coin"], coin + 100);

  const json saved = ReadSave("Player_data");
  EXPECT_EQ(saved["activeTaskIndex"], 1);
  EXPECT_EQ(saved["coin"], coin + 100);
}

TEST_F(TasksE2ETest, TheTaskListTakesTheMiddleOfTheScreenFromTheItemBagAndTheDoors) {
  auto run = Run(Script("hud_panels_one_at_a_time.txt"), Quick());
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole list is compared, so a second panel left open beside this one fails too.
  EXPECT_EQ(Dump("tasks.json")["panels"], json::array({"TaskPanel"}));
  EXPECT_EQ(Dump("tasks_again.json")["panels"], json::array({"TaskPanel"}));
}

}  // namespace
