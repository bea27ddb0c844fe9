#pragma once
/// The 任务 button's mark: a small "!" in its corner while the current task
/// can be handed in (its goal is met and it is not the chain's last), so a
/// player who met a goal while digging knows without opening the list.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
}

class TaskMark : public dr::Behaviour {
 public:
  static constexpr const char* kName = "TaskReady";

  /// The mark, shown or hidden every frame.
  dr::Ref<dr::GameObject> mark;

  /// Whether the scene's current task can be handed in now.
  bool Ready() const;
  void LateUpdate() override;
};
