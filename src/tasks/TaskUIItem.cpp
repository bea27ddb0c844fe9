/*
 * Passes a row's tap to the current task manager, if any.
 */
#include "tasks/TaskUIItem.h"

#include "tasks/TaskManeger.h"

void TaskUIItem::OnClick() {
  if (TaskManeger::Instance) TaskManeger::Instance->SetChecked(this);
}
