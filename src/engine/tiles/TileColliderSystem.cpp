#include "engine/tiles/TileColliderSystem.h"

#include <algorithm>

#include "engine/tiles/TileCollider.h"

namespace dr {

TileColliderSystem& TileColliderSystem::Get() {
  static TileColliderSystem* system = [] {
    auto* s = new TileColliderSystem();  // lives as long as the engine
    Engine::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

void TileColliderSystem::AfterPhysics() {
  bool any = false;
  // A rebuild may create objects; copy so the list can change meanwhile.
  for (TileCollider* c : std::vector<TileCollider*>(colliders_))
    if (c->HasPendingChanges()) {
      c->RebuildNow();
      any = true;
    }
  if (any) ++rebuildSteps_;
}

void TileColliderSystem::Add(TileCollider* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
    colliders_.push_back(collider);
}

void TileColliderSystem::Remove(TileCollider* collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

}  // namespace dr
