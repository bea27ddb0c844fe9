#pragma once
/// Components and the callbacks the frame loop sends them.
///
/// When each callback runs (see Engine.h for the frame order):
/// - Awake(): once, when the component is first part of an active object
///   (at AddComponent, or at the object's first activation). While a template or
///   scene is being built, Awake waits until the whole tree has its values.
/// - OnEnable(): after Awake, and every time the component becomes active and
///   enabled again. OnDisable(): every time it stops being active and enabled,
///   and before OnDestroy.
/// - Start(): once, before the component's first FixedUpdate or Update.
/// - FixedUpdate(): every fixed step (0.02 s of scaled time), before the physics step.
/// - Update(): every frame. LateUpdate(): every frame after all Updates and
///   the routines waiting for the frame.
/// - OnTriggerEnter2D/Stay2D/Exit2D(other), OnCollisionEnter2D(collision): after
///   the physics step, to the components of the collider's object and of its
///   body's object. Stay comes every step while two colliders touch; Exit also
///   comes when either collider is disabled or destroyed.
/// - OnApplicationFocus(focused): when the window gains or loses focus.
/// - OnApplicationQuit(): once, after the last frame, however the app quits
///   (window closed, script quit or end, --frames, RequestQuit).
/// - OnDestroy(): once, when the component or its object is destroyed.
/// Only components that are active and enabled receive frame, step and contact
/// callbacks, and none once an end-of-frame Destroy of them or their object is
/// pending. A component added during a pass (an Update, a step) gets Start and
/// its first callbacks in the next pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace dr {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;
  template <class T>
  T* GetComponent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// The per-step and per-frame passes a component takes part in: only the
  /// ones its type overrides (a crowd of sprites and colliders costs the
  /// Update pass nothing). Worked out from the type by AddComponent.
  enum Pass : uint8_t { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
  template <class T>
  static constexpr uint8_t PassesOf() {
    using Plain = void (Component::*)();
    uint8_t passes = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>)
      passes |= 1u << kFixedUpdatePass;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) passes |= 1u << kUpdatePass;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) passes |= 1u << kLateUpdatePass;
    return passes;
  }
  bool TakesPart(Pass pass) const { return (passes_ >> pass & 1u) != 0; }

 protected:
  void OnDestroyRequested() override;

 private:
  friend class GameObject;
  friend class Engine;
  /// Brings callbacks in line with the current active-and-enabled state.
  void SyncActiveState();
  void RunAwake();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  ///< OnEnable sent and OnDisable not yet
  bool awakeQueued_ = false;
  size_t engineIndex_ = 0;                   ///< position in the engine's component list
  uint8_t passes_ = (1u << kPassCount) - 1;  ///< bits of Pass
  size_t passIndex_[kPassCount] = {};        ///< positions in the engine's pass lists
};

}  // namespace dr

#include "engine/core/GameObject.h"

namespace dr {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace dr
