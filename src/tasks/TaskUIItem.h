#pragma once
/// One row of the task list: the task's position in the chain and its title.
/// Tapping the row selects it in the task panel.
#include "engine/core/Object.h"
#include "tasks/CheckItemBase.h"

namespace dr::ui {
class Text;
}

class TaskUIItem : public CheckItemBase {
 public:
  int index = 0;
  dr::Ref<dr::ui::Text> title;

  /// The row's button: the scene's TaskManeger SetChecked(this).
  void OnClick();
};
