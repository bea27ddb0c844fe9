/*
 * Shows or hides a service button from two independent flags, one set by trigger events, one
 * polled each frame; either alone keeps it up.
 */
#include "hud/NpcShowBtn.h"

#include <algorithm>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "vehicle/PlayerController.h"

namespace {
std::vector<NpcShowBtn*>& Points() {
  static std::vector<NpcShowBtn*> points;
  return points;
}
}  // namespace

void NpcShowBtn::Awake() { Points().push_back(this); }

void NpcShowBtn::OnDestroy() { std::erase(Points(), this); }

void NpcShowBtn::OnTriggerEnter2D(dr::Collider2D* other) { Show(other, true); }

void NpcShowBtn::OnTriggerExit2D(dr::Collider2D* other) { Show(other, false); }

void NpcShowBtn::Update() {
  if (!servesWreck) return;
  const PlayerController* rig = SceneContext::Of(*this).vehicle.Get();
  // Stays false until the record is applied, whatever the life reads.
  const bool wreck = rig && !rig->IsDestroyed() && rig->gameObject() && rig->RecordApplied() &&
                     rig->data.life <= 0 && rig->GetIntY() > 0;
  // Only a change goes on to SetActive, not every frame.
  if (wreck == wreck_) return;
  wreck_ = wreck;
  Refresh();
}

void NpcShowBtn::Show(dr::Collider2D* other, bool shown) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  inside_ = shown;
  Refresh();
}

void NpcShowBtn::Refresh() {
  if (dr::GameObject* button = funcBtn.Get()) button->SetActive(inside_ || wreck_);
}

// The live list, not a copy: creating or destroying a point while looping over it invalidates
// iterators.
const std::vector<NpcShowBtn*>& NpcShowBtn::All() { return Points(); }
