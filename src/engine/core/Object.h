#pragma once
/// Base of everything that lives in a scene (game objects and components), with
/// destruction and generation-checked references.
///
/// Destroy() defers to the end of the frame (or a delay of scaled time);
/// DestroyImmediate() runs the destroy callbacks now. Either way the memory stays
/// valid until the end of the frame, so a raw pointer held on the call stack never
/// dangles mid-frame; only Ref<T> tells whether an object is still alive.
/// An object waiting for its end-of-frame Destroy (or under one that is) gets no
/// more step or frame callbacks; OnDisable and OnDestroy still come.
#include <cstdint>
#include <string>
#include <vector>

namespace dr {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// True once the object has been destroyed (its callbacks have run).
  bool IsDestroyed() const { return destroyed_; }
  /// True between Destroy() (without delay) and the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

  /// Destroys the object at the end of the current frame.
  static void Destroy(Object* object);
  /// Destroys the object once `delay` seconds of scaled time have passed.
  static void Destroy(Object* object, float delay);
  /// Runs the destroy callbacks now; memory is released at the end of the frame.
  static void DestroyImmediate(Object* object);

  /// Looks up a live object by slot and generation (nullptr if gone).
  static Object* Resolve(uint32_t slot, uint32_t generation);

 protected:
  /// Called once by DestroyImmediate: release everything, run callbacks.
  virtual void OnDestroyRequested() = 0;
  /// Marks the object dead and frees its reference slot.
  void MarkDestroyed();
  /// Called once when a Destroy() without delay queues the object for the end
  /// of the frame (an object that caches its callback state drops it here).
  virtual void OnDestroyPending() {}

 private:
  friend class Engine;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool destroyed_ = false;
  bool destroyPending_ = false;
};

/// A reference to an object that reads as empty once the object is destroyed,
/// even if its slot is later reused by another object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) {  // NOLINT: implicit from a pointer, like a plain reference field
    if (object && !object->IsDestroyed()) {
      slot_ = object->Slot();
      generation_ = object->Generation();
    }
  }
  T* Get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace dr
