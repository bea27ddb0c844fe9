/*
 * Keeps the task button's mark in step with the manager's current task, using the same conditions
 * under which GetAward would hand it in.
 */
#include "tasks/TaskMark.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "tasks/TaskManeger.h"

bool TaskMark::Ready() const {
  const TaskManeger* tm = SceneContext::Of(*this).tasks.Get();
  const Task* task = tm ? tm->GetActiveTask() : nullptr;
  const PlayerData* record = tm ? tm->Record() : nullptr;
  if (!task || !record) return false;
  const bool last = tm->activeTaskIndex() == static_cast<int>(tm->tasks.size()) - 1;
  return !last && task->Check(*record);
}

void TaskMark::LateUpdate() {
  dr::GameObject* m = mark.Get();
  if (!m) return;
  const bool ready = Ready();
  // Switches the mark only when the answer changed, not on every frame.
  if (m->activeSelf() != ready) m->SetActive(ready);
}
