#pragma once
/// The task panel as the game scene mounts it: the HUD button "OpenTasks"
/// (任务) beside the menu button, and on its own canvas the hidden panel
/// "TaskPanel" with the list of rows "Task_<index>", the selected task's
/// details, the hand-in button "Submit" (提交) and "Close" (关闭).
///
///   list (left)    one row per task reached so far, the current one selected
///   details        description, "目标：…", "进度：…", "奖励：…", the status word
///
/// The dump gains the key "task": {index, title, status, progress, count} of
/// the current task, status "open" (condition not met), "ready" (can be
/// handed in) or "done" (the chain's last task, complete); progress the
/// progress line's two numbers in reading order.
///
/// Call MessageArt::Paint() and HudArt::Paint() before the atlas is built;
/// the panel looks its sprites up when it is built.
#include <vector>

#include "engine/core/Math.h"
#include "tasks/Task.h"

namespace dr {
class Transform;
}
class TaskManeger;

class TaskPanel {
 public:
  static constexpr const char* kOpen = "OpenTasks";
  static constexpr const char* kPanel = "TaskPanel";
  static constexpr const char* kRowTemplate = "TaskItem";
  static constexpr const char* kSubmit = "Submit";
  static constexpr const char* kClose = "Close";
  /// Over the HUD (10), under the game-over panel (40) and the menu (50).
  static constexpr int kSortingOrder = 30;
  /// The HUD button, anchored at the top-right corner, left of the menu.
  static constexpr dr::Vector2 kOpenPosition{-190, 24};
  static constexpr dr::Vector2 kOpenSize{120, 96};

  /// Registers the row template kRowTemplate (again: replaces it).
  static void RegisterTemplates();
  /// Builds the HUD button and the hidden panel under `hud` (the scene root
  /// when nullptr), with the chain `tasks`. The button shows the panel when
  /// hidden and hides it when shown.
  static TaskManeger* Mount(dr::Transform* hud, std::vector<Task> tasks);
  /// Adds the dump key "task".
  static void RegisterDumpProvider();
};
