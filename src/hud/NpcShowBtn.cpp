#include "hud/NpcShowBtn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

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

void NpcShowBtn::Show(dr::Collider2D* other, bool shown) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (dr::GameObject* button = funcBtn.Get()) button->SetActive(shown);
}

const std::vector<NpcShowBtn*>& NpcShowBtn::All() { return Points(); }
