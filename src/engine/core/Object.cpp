#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace dr {
namespace {

// Slot 0 is never used, so a default Ref resolves to nothing.
struct SlotTable {
  std::vector<Object::SlotEntry> entries{1};
  std::vector<uint32_t> free;
};

// Never freed: objects still alive at exit may be torn down after every other
// static, and they still need their slot entries then.
SlotTable& Slots() {
  static SlotTable* table = new SlotTable;
  return *table;
}

}  // namespace

Object::Object() {
  auto& t = Slots();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.entries.size());
    t.entries.push_back({});
    slots_ = t.entries.data();
    slotCount_ = static_cast<uint32_t>(t.entries.size());
  }
  t.entries[slot_].object = this;
  generation_ = t.entries[slot_].generation;
}

Object::~Object() {
  if (!destroyed_) MarkDestroyed();
}

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  auto& t = Slots();
  t.entries[slot_].object = nullptr;
  t.entries[slot_].generation++;
  t.free.push_back(slot_);
}

void Object::Destroy(Object* object) { Destroy(object, 0.f); }

void Object::Destroy(Object* object, float delay) {
  if (!object || object->destroyed_) return;
  if (!(delay > 0)) {
    if (object->destroyPending_) return;  // already queued for this frame
    object->destroyPending_ = true;
    delay = 0;
    object->OnDestroyPending();
  }
  Engine::Get().ScheduleDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->destroyed_) return;
  object->OnDestroyRequested();
}

}  // namespace dr
