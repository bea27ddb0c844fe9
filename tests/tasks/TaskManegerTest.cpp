// The task panel as the game mounts it, over a record of its own: the rows
// reached so far, the details and colours of the selected task, handing in,
// the chain's end and records whose place in the chain is out of range.
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "tasks/TaskManeger.h"
#include "tasks/TaskPanel.h"

namespace {

using Type = Task::TaskType;

// The info and goal texts are built from the title, so a test can expect "dig info" or "dig goal"
// without spelling them out in the chain. What `number` means depends on the type: a Deep task
// takes one target depth, such as {-10}, and a Get task takes an ore id and an amount, so {3, 10}
// asks for ten pieces of ore 3.
Task Make(const char* title, Type type, std::vector<int> number, int coin, int gold) {
  Task t;
  t.title = title;
  t.info = std::string(title) + " info";
  t.taskInfo = std::string(title) + " goal";
  t.taskType = type;
  t.number = std::move(number);
  t.coin = coin;
  t.goldCoin = gold;
  return t;
}

// Mounts a chain of three tasks whose panel reads `record`, a member of the fixture. A test sets
// the record first, opens the panel through its HUD button, and then compares the widgets, the
// state dump and the record itself.
class TaskManegerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Three of the tests read the "task" part of the state dump, which depends on this provider.
    TaskPanel::RegisterDumpProvider();
    {
      // The scope ends before the panel is mounted, so it covers only the HUD root and its canvas.
      dr::Engine::ConstructionScope scope;
      hud = dr::GameObject::Create("HUD");
      dr::ui::RectTransform::Ensure(hud)->Stretch();
      hud->AddComponent<dr::ui::Canvas>();
    }
    // Each task pays a different amount, so the coins in the record tell which one was handed in.
    // The first pays no gold, which covers the award text without a gold part.
    tm = TaskPanel::Mount(hud->transform(), {Make("dig", Type::Deep, {-10}, 100, 0),
                                             Make("iron", Type::Get, {3, 10}, 200, 5),
                                             Make("deep", Type::Deep, {-50}, 300, 9)});
    // The panel works on the fixture's record through this pointer, so changes a test makes later,
    // even with the panel open, reach it without another call.
    tm->data = &record;
    Frame();
  }
  // The button toggles the panel, so this opens it only when it is hidden; a test that opens twice
  // must click kOpen in between. A failed ASSERT here leaves just this helper, and the test goes
  // on.
  void Open() {
    ASSERT_TRUE(Click(TaskPanel::kOpen));
    Frame();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (dr::Transform* row : tm->itemGroup->transform()->children())
      names.push_back(row->gameObject()->name);
    return names;
  }
  // at() checks the range, so asking for a row that was not built throws instead of reading past
  // the list.
  TaskUIItem* Row(int k) const {
    return tm->itemGroup->transform()
        ->children()
        .at(static_cast<size_t>(k))
        ->gameObject()
        ->GetComponent<TaskUIItem>();
  }
  // Goes by the interactable buttons, not by a widget's own active flag, so it answers whether a
  // player could press the button.
  static bool Shown(const std::string& button) {
    for (const std::string& name : dr::UiState::InteractableButtonNames())
      if (name == button) return true;
    return false;
  }
  // activeInHierarchy counts the parents too: a text that is switched on still reads as hidden
  // under an inactive parent.
  bool StatusShown() const { return tm->statusText->gameObject()->activeInHierarchy(); }
  bool ProgressShown() const { return tm->info3->gameObject()->activeInHierarchy(); }
  static std::vector<std::string> Tips() {
    std::vector<std::string> texts;
    for (UITips* tip : UITips::Shown()) texts.push_back(tip->info.text);
    return texts;
  }

  // The tests count on the defaults of a new record: 500 coins, task index 0 and a depth record of
  // 0.
  PlayerData record;
  dr::GameObject* hud = nullptr;
  TaskManeger* tm = nullptr;
};

TEST_F(TaskManegerTest, ANewPlayerSeesTheFirstTaskAloneAndSelected) {
  EXPECT_EQ(SceneContext::Active().tasks.Get(), tm) << "reachable before the panel was ever shown";
  EXPECT_FALSE(tm->gameObject()->activeSelf());
  Open();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Task_0"});
  EXPECT_TRUE(Row(0)->isChecked);
  EXPECT_TRUE(Row(0)->checkedImage->activeSelf());
  EXPECT_EQ(Row(0)->title->text(), "dig");
  EXPECT_EQ(tm->info->text(), "dig info");
  EXPECT_EQ(tm->info2->text(), "目标：dig goal");
  EXPECT_EQ(tm->award->text(), "奖励：100能量值");
  EXPECT_EQ(tm->statusText->text(), "未完成");
  EXPECT_EQ(tm->statusText->color, TaskManeger::kRed);
  EXPECT_TRUE(StatusShown());
  // A Deep task shows the target first and the depth reached second. A Get task shows the held
  // amount first, as in "0/10" for ten wanted and none held.
  EXPECT_EQ(tm->info3->text(), "进度：-10/0");
  EXPECT_TRUE(ProgressShown());
  EXPECT_FALSE(Shown(TaskPanel::kSubmit));

  ASSERT_TRUE(Click(TaskPanel::kOpen)) << "the HUD button also hides it";
  EXPECT_FALSE(tm->gameObject()->activeSelf());
}

TEST_F(TaskManegerTest, EarlierRowsShowDoneAndTheSelectedRowRefreshesWhenTappedAgain) {
  record.activeTaskIndex = 2;
  // -20 is past the first task's -10 but short of the third's -50, so the selected last task is
  // still open.
  record.maxDeep = -20;
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Task_0", "Task_1", "Task_2"}));
  EXPECT_FALSE(Row(0)->isChecked);
  EXPECT_TRUE(Row(2)->isChecked);
  EXPECT_EQ(tm->info3->text(), "进度：-50/-20");

  ASSERT_TRUE(Click("Task_1"));  // an ore task whose ore is not held
  EXPECT_TRUE(Row(1)->isChecked);
  EXPECT_FALSE(Row(2)->isChecked);
  EXPECT_FALSE(Row(2)->checkedImage->activeSelf());
  EXPECT_EQ(tm->statusText->text(), "已完成");
  EXPECT_EQ(tm->statusText->color, TaskManeger::kGreen);
  // Earlier tasks count as done by their place in the chain. Checking the ore again would show
  // this one as unfinished, since handing in uses the ore up.
  EXPECT_FALSE(ProgressShown());
  EXPECT_FALSE(Shown(TaskPanel::kSubmit));
  EXPECT_EQ(tm->award->text(), "奖励：200能量值5金币");

  ASSERT_TRUE(Click("Task_2"));
  record.maxDeep = -50;  // reached while the panel is open
  // Task_2 is already selected, so this tap must evaluate the task again and not be dropped as no
  // change of selection.
  ASSERT_TRUE(Click("Task_2"));
  EXPECT_EQ(tm->statusText->text(), "已完成") << "the chain's last task, complete";
  EXPECT_TRUE(StatusShown());
  EXPECT_FALSE(Shown(TaskPanel::kSubmit)) << "the last task is never handed in";
  // Called directly because there is no button to press: the refusal to pay for the last task has
  // to hold in GetAward itself.
  tm->GetAward();
  EXPECT_EQ(record.coin, 500) << "nor paid";
  EXPECT_EQ(record.activeTaskIndex, 2);
  EXPECT_EQ(dr::StateDump::Build()["task"]["status"], "done");
}

TEST_F(TaskManegerTest, SubmittingHandsInPaysAndMovesTheChainOn) {
  record.activeTaskIndex = 1;
  record.ores = {{3, 12}};
  Open();
  EXPECT_TRUE(Shown(TaskPanel::kSubmit));
  EXPECT_FALSE(StatusShown());
  EXPECT_FALSE(ProgressShown());
  // ordered_json keeps its keys in order and compares them that way, so the order of the fields
  // counts here too. Progress is held, then wanted.
  EXPECT_EQ(dr::StateDump::Build()["task"], (nlohmann::ordered_json{{"index", 1},
                                                                    {"title", "iron"},
                                                                    {"status", "ready"},
                                                                    {"progress", {12, 10}},
                                                                    {"count", 3}}));

  ASSERT_TRUE(Click(TaskPanel::kSubmit));
  EXPECT_EQ(Tips(), std::vector<std::string>{"完成任务"});
  // Handing in takes only what the task asks for: 12 - 10 leaves 2. The pay is added to the
  // starting 500, giving 700 coins.
  EXPECT_EQ(record.GetOreById(3)->num, 2);
  EXPECT_EQ(record.coin, 700);
  EXPECT_EQ(record.goldCoin, 5);
  EXPECT_EQ(record.activeTaskIndex, 2);
  Frame();  // the old rows went at once; no tap can reach them
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Task_0", "Task_1", "Task_2"}));
  EXPECT_TRUE(Row(2)->isChecked);
  EXPECT_EQ(tm->activeItem.Get(), Row(2));
  EXPECT_FALSE(Shown(TaskPanel::kSubmit));
}

// The button was offered while the ore was still held, so the press itself must check the goal
// again: no tip, no pay and no step along the chain.
TEST_F(TaskManegerTest, OreSoldAfterOpeningTurnsTheSubmitIntoNothing) {
  record.activeTaskIndex = 1;
  // Exactly the amount asked for is enough.
  record.ores = {{3, 10}};
  Open();
  ASSERT_TRUE(Shown(TaskPanel::kSubmit));
  record.ores.clear();
  ASSERT_TRUE(Click(TaskPanel::kSubmit));
  EXPECT_TRUE(Tips().empty());
  EXPECT_EQ(record.activeTaskIndex, 1);
  EXPECT_EQ(record.coin, 500);
}

TEST_F(TaskManegerTest, AnIndexOutsideTheChainShowsItsNearestEndAndIsKeptUntilAHandIn) {
  dr::Log::StartCapture();
  record.activeTaskIndex = 99;
  Open();
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_TRUE(Row(2)->isChecked);
  EXPECT_EQ(record.activeTaskIndex, 99) << "showing changes nothing in the record";
  EXPECT_EQ(dr::StateDump::Build()["task"]["index"], 2);
  // Hides the panel, so that the next Open shows it again with the new index.
  ASSERT_TRUE(Click(TaskPanel::kOpen));

  record.activeTaskIndex = -4;
  // With -4 shown as task 0, a depth of -12 passes its -10 and the task can be handed in. The new
  // index counts from the task shown, 0 + 1 = 1, and not from the stored -4.
  record.maxDeep = -12;
  Open();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Task_0"});
  EXPECT_TRUE(Shown(TaskPanel::kSubmit));
  ASSERT_TRUE(Click(TaskPanel::kSubmit));
  EXPECT_EQ(record.activeTaskIndex, 1);
  EXPECT_EQ(record.coin, 600);
  dr::Log::StopCapture();
}

TEST_F(TaskManegerTest, ShowingThePanelAgainRebuildsItFromTheRecord) {
  Open();
  ASSERT_TRUE(Click(TaskPanel::kOpen));
  record.activeTaskIndex = 1;  // a loaded record, say
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Task_0", "Task_1"}));
  // Index 1 now selects the ore task, and the record holds none of ore 3.
  EXPECT_EQ(tm->info3->text(), "进度：0/10");
}

}  // namespace
