#pragma once
/// The task panel: the chain of tasks, the rows of those reached so far, the
/// details of the selected one and the submit button that hands in the
/// current task.
///
/// The player's place in the chain is the record's activeTaskIndex: tasks
/// before it are done, the one at it is current. A record whose index is
/// negative or past the chain (an old or foreign save) is read as the first
/// or the last task; the stored number changes only when a task is handed in.
///
/// The list is rebuilt every time the panel is shown (OnEnable); the details
/// follow the selection. The record is changed only by GetAward() and saved
/// with the vehicle's regular saving.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "tasks/Task.h"
#include "tasks/TaskUIItem.h"

namespace dr {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace dr
class PlayerData;

class TaskManeger : public dr::Behaviour {
 public:
  // --- fields, in declaration order (the panel's builder sets them) ---
  dr::Template item;                  ///< one row (its root carries a TaskUIItem)
  dr::Ref<dr::GameObject> itemGroup;  ///< the rows' container
  dr::Ref<dr::ui::Text> statusText;
  dr::Ref<dr::ui::Button> submit;
  dr::Ref<dr::ui::Text> info;   ///< description
  dr::Ref<dr::ui::Text> info2;  ///< goal line
  dr::Ref<dr::ui::Text> info3;  ///< progress line
  dr::Ref<dr::ui::Text> award;  ///< reward line
  std::vector<Task> tasks;      ///< the chain, in order
  dr::Ref<TaskUIItem> activeItem;
  /// The record the panel reads and pays into; the vehicle's record when null.
  PlayerData* data = nullptr;

  static constexpr const char* kDoneText = "已完成";
  static constexpr const char* kOpenText = "未完成";
  static constexpr const char* kSubmitTip = "完成任务";
  static constexpr dr::Color kGreen{0, 1, 0, 1};
  static constexpr dr::Color kRed{1, 0, 0, 1};

  void Awake() override;
  /// Rebuilds the list: the panel was shown.
  void OnEnable() override;
  void OnDestroy() override;

  /// The record's activeTaskIndex brought into the chain (0 without a record).
  int activeTaskIndex() const;
  /// The task at activeTaskIndex; nullptr for an empty chain.
  const Task* GetActiveTask() const;

  /// Rows for the tasks 0 to activeTaskIndex, the current one selected, and
  /// its details.
  void InitList();
  /// The refresh button: InitList().
  void UpdateList() { InitList(); }
  /// Shows task `index` (ignored outside the chain): description, goal,
  /// reward, and its status with the progress line or the submit button.
  void SetViewInfo(int index);
  /// Selects `item` (unselecting the previous row) and shows its task.
  void SetChecked(TaskUIItem* item);
  /// The submit button: hands in the current task when its condition holds,
  /// shows "完成任务", moves the chain on (never past its last task) and
  /// rebuilds the list. The last task of the chain is never handed in.
  void GetAward();

  /// The reward line of a task: "奖励：", then "<coin>能量值" when coin > 0,
  /// then "<goldCoin>金币" when goldCoin > 0.
  static std::string AwardText(const Task& task);
  /// The progress line: "进度：" r1 "/" r0 of GetRate().
  static std::string ProgressText(const Task& task, const PlayerData& data);

  /// The record the panel works on: `data`, else the vehicle's; nullptr when neither.
  PlayerData* Record() const;

 private:
  void ClearRows();
};
