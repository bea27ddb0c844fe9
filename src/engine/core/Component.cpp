/*
 * Keeps a component's callbacks in line with its enabled flag and its object's activity.
 * SyncActiveState runs or queues Awake first, then compares the wanted state with live_ and sends
 * OnEnable or OnDisable only on a change. OnDestroyRequested ends the sequence.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dr {

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->tag == tag; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncActiveState();
}

void Component::RunAwake() {
  if (awoken_ || IsDestroyed()) return;
  // Set before the call, so a nested sync can't send Awake twice.
  awoken_ = true;
  Awake();
}

void Component::SyncActiveState() {
  if (IsDestroyed()) return;
  bool objectActive = gameObject_->activeInHierarchy();
  if (objectActive && !awoken_) {
    // While a tree is being built, Awake waits until every value is set.
    if (Engine::Get().DeferringAwake()) {
      if (!awakeQueued_) {
        awakeQueued_ = true;
        Engine::Get().QueueAwake(this);
      }
      return;
    }
    RunAwake();
    // Awake may have destroyed this component.
    if (IsDestroyed()) return;
  }
  bool shouldLive = awoken_ && isActiveAndEnabled();
  if (shouldLive && !live_) {
    // Changed before the callback, so a SetEnabled call inside OnEnable is compared with the new
    // state.
    live_ = true;
    if (!started_) Engine::Get().QueueStart(this);
    OnEnable();
  } else if (!shouldLive && live_) {
    live_ = false;
    OnDisable();
  }
  if (!objectActive) {
    // Routines end with their object's deactivation.
    if (auto* b = dynamic_cast<Behaviour*>(this)) b->StopAllCoroutines();
  }
}

void Component::OnDestroyRequested() {
  if (IsDestroyed()) return;
  if (live_) {
    live_ = false;
    OnDisable();
  }
  // A component that never had Awake gets no OnDestroy.
  if (awoken_) OnDestroy();
  Engine::Get().ForgetComponent(this);
  MarkDestroyed();
  gameObject_->RemoveDestroyed(this);
}

}  // namespace dr
