/*
 * Selects the tapped row through the scene's TaskManeger, when there is one.
 */
#include "tasks/TaskUIItem.h"

#include "common/SceneContext.h"
#include "tasks/TaskManeger.h"

void TaskUIItem::OnClick() {
  if (TaskManeger* tm = SceneContext::Of(*this).tasks.Get()) tm->SetChecked(this);
}
