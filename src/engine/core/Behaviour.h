#pragma once
/// A component with game logic: the callbacks of Component plus routines.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace dr {

class Behaviour : public Component {
 public:
  /// Starts `routine` now (it runs to its first wait). Refused (empty handle,
  /// log line) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  void OnDestroyRequested() override;

 private:
  friend class Engine;
  int routineCount_ = 0;  ///< routines this behaviour owns that are not yet freed
};

}  // namespace dr
