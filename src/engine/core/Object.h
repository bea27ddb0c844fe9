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

  /// One slot of the reference table (kept in Object.cpp).
  struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  /// Looks up a live object by slot and generation (nullptr if gone). Every
  /// Ref::Get asks, so it is one bounds check and one entry read, inline.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slotCount_) return nullptr;
    const SlotEntry& e = slots_[slot];
    return e.generation == generation ? e.object : nullptr;
  }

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
  /// The slot table's entries as they stand (Object.cpp keeps both right
  /// whenever the table grows). Plain pointers set before any object exists,
  /// so a lookup needs no first-use check.
  static inline const SlotEntry* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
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
