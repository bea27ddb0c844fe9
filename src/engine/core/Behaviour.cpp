/*
 * Passes a behaviour's routines to the engine under its own pointer, and stops them when the
 * component is destroyed.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dr {

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!routine.Valid()) return {};
  if (IsDestroyed() || !gameObject()->activeInHierarchy()) {
    DR_LOG_WARN("routine not started: object '{}' is inactive", name());
    return {};
  }
  return RoutineHandle(Engine::Get().StartRoutine(this, routine.Release()));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (handle) Engine::Get().StopRoutine(handle.Id());
}

void Behaviour::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

void Behaviour::OnDestroyRequested() {
  // Comes before the base call, so the routines are told to stop before OnDisable and OnDestroy
  // run.
  StopAllCoroutines();
  Component::OnDestroyRequested();
  StopAllCoroutines();  // in case OnDestroy started one
}

}  // namespace dr
