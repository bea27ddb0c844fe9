/*
 * Drives the task panel from the player's record: the record's index, brought into the chain,
 * decides which rows exist and which task can be handed in. Showing the panel runs InitList, which
 * rebuilds the rows and ends in SetViewInfo for the details; a row selection goes through
 * SetChecked to the same SetViewInfo. GetAward pays the current task, moves the index on, saves
 * and starts the cycle again. The widgets are held as references that may be empty, so most
 * updates skip a missing one.
 */
#include "tasks/TaskManeger.h"

#include <algorithm>

#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/UIManager.h"
#include "vehicle/PlayerController.h"

namespace {

void SetText(const dr::Ref<dr::ui::Text>& ref, const std::string& text) {
  if (dr::ui::Text* label = ref.Get()) label->SetText(text);
}

void Show(dr::Component* widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

}  // namespace

// TaskMark and the state dump find the manager through this context entry, also while the panel is
// hidden.
void TaskManeger::Awake() { SceneContext::Of(*this).tasks = this; }

// The record can change while the panel is hidden, so each showing starts from fresh rows and a
// fresh check of the condition.
void TaskManeger::OnEnable() { InitList(); }

void TaskManeger::OnDestroy() {}

// Looked up on every call rather than kept, because the fallback points into the vehicle's
// controller and is valid only as long as that is.
PlayerData* TaskManeger::Record() const {
  if (data) return data;
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  return pc && pc->gameObject() ? &pc->data : nullptr;
}

int TaskManeger::activeTaskIndex() const {
  const PlayerData* record = Record();
  // An empty chain must leave here: its upper bound would be -1, below the lower bound 0, which
  // std::clamp does not allow.
  if (!record || tasks.empty()) return 0;
  // With 5 tasks, a stored 9 reads as 4 and a stored -2 as 0; the record itself keeps its number.
  return std::clamp(record->activeTaskIndex, 0, static_cast<int>(tasks.size()) - 1);
}

const Task* TaskManeger::GetActiveTask() const {
  return tasks.empty() ? nullptr : &tasks[static_cast<size_t>(activeTaskIndex())];
}

void TaskManeger::ClearRows() {
  dr::GameObject* group = itemGroup.Get();
  DR_FAIL_IF_NULL(group);
  // Copied first: destroying a child takes it out of the list being walked.
  const std::vector<dr::Transform*> rows = group->transform()->children();
  // Immediate destruction, so the old rows are gone before InitList adds new ones to the same
  // container.
  for (dr::Transform* row : rows) dr::Object::DestroyImmediate(row->gameObject());
  activeItem = nullptr;
}

void TaskManeger::InitList() {
  ClearRows();
  if (tasks.empty()) return;
  const PlayerData* record = Record();
  if (record && record->activeTaskIndex != activeTaskIndex())
    DR_LOG_WARN("task index {} is outside the chain of {} tasks; showing task {}",
                record->activeTaskIndex, tasks.size(), activeTaskIndex());
  dr::GameObject* group = itemGroup.Get();
  // A current index of 2 gives Task_0, Task_1 and Task_2, with only Task_2 checked; later tasks
  // get no row.
  const int current = activeTaskIndex();
  for (int k = 0; group && k <= current; ++k) {
    dr::GameObject* row = dr::Instantiate(item, group->transform(), false);
    TaskUIItem* ui = row ? row->GetComponent<TaskUIItem>() : nullptr;
    if (!ui) continue;
    row->name = "Task_" + std::to_string(k);
    ui->index = k;
    SetText(ui->title, tasks[static_cast<size_t>(k)].title);
    ui->SetChecked(k == current);
    if (k == current) activeItem = ui;
  }
  SetViewInfo(current);
}

void TaskManeger::SetChecked(TaskUIItem* row) {
  if (!row) return;
  // Choosing the selected row again leaves the highlight alone but still refreshes the details
  // below, including the progress numbers.
  if (row != activeItem.Get()) {
    if (TaskUIItem* previous = activeItem.Get()) previous->SetChecked(false);
    activeItem = row;
    row->SetChecked(true);
  }
  SetViewInfo(row->index);
}

std::string TaskManeger::AwardText(const Task& task) {
  // A reward of 50 energy and no gold reads "奖励：50能量值"; with both at 0 only the prefix remains.
  std::string text = "奖励：";
  if (task.coin > 0) text += std::to_string(task.coin) + "能量值";
  if (task.goldCoin > 0) text += std::to_string(task.goldCoin) + "金币";
  return text;
}

std::string TaskManeger::ProgressText(const Task& task, const PlayerData& record) {
  const std::array<int, 2> rate = task.GetRate(record);
  // GetRate puts the required count first for a Get task, so the pair is swapped: 2 held of 5
  // needed reads "进度：2/5".
  return "进度：" + std::to_string(rate[1]) + "/" + std::to_string(rate[0]);
}

void TaskManeger::SetViewInfo(int index) {
  if (index < 0 || index >= static_cast<int>(tasks.size())) return;
  Show(submit.Get(), false);
  Show(statusText.Get(), false);
  const Task& t = tasks[static_cast<size_t>(index)];
  SetText(info, t.info);
  SetText(info2, "目标：" + t.taskInfo);
  SetText(award, AwardText(t));
  auto status = [this](const char* word, dr::Color colour, bool shown) {
    if (dr::ui::Text* label = statusText.Get()) {
      label->SetText(word);
      label->color = colour;
      label->gameObject()->SetActive(shown);
    }
  };
  const PlayerData* record = Record();
  const bool last = index == static_cast<int>(tasks.size()) - 1;
  // Tested before the condition, because a finished Get task gave its ore away and could fail
  // Check now although it is done.
  if (index < activeTaskIndex()) {
    status(kDoneText, kGreen, true);
    Show(info3.Get(), false);
  } else if (!record || !t.Check(*record)) {
    status(kOpenText, kRed, true);
    if (record) SetText(info3, ProgressText(t, *record));
    // Without a record there are no numbers to show, so the line is hidden instead of keeping
    // another task's progress.
    Show(info3.Get(), record != nullptr);
  } else if (last) {
    status(kDoneText, kGreen, true);
    Show(info3.Get(), false);
  } else {
    Show(submit.Get(), true);
    status(kDoneText, kGreen, false);
    Show(info3.Get(), false);
  }
}

void TaskManeger::GetAward() {
  PlayerData* record = Record();
  const Task* task = GetActiveTask();
  if (!record || !task) return;
  const int current = activeTaskIndex();
  const int lastIndex = static_cast<int>(tasks.size()) - 1;
  // The chain's end stays on screen as done; handing it in would pay it again and again.
  if (current == lastIndex) return;
  // Over checks the condition again at the moment of the click, so a button left showing from an
  // earlier check pays nothing once the goal no longer holds.
  if (!task->Over(*record)) return;
  UIManager::Active().Tips(TipsInfo{kSubmitTip});
  // Stored before the save, so the reward and the step to the next task are written together, and
  // before InitList, which reads the index to choose its rows.
  record->activeTaskIndex = current + 1;
  SaveService::Save(SaveReason::TaskHandIn);
  InitList();
}
