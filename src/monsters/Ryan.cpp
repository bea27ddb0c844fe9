/*
 * Hull colliders are counted in and out, and the damage loop lives as long as the flag derived
 * from that count.
 */
#include "monsters/Ryan.h"

#include "common/SceneContext.h"
#include "engine/physics/Collider2D.h"
#include "vehicle/PlayerController.h"

namespace {
bool IsVehicleHull(const dr::Collider2D* other) {
  return other && !other->isTrigger() && other->gameObject()->CompareTag("Player");
}
}  // namespace

void Ryan::Start() {
  lastY = static_cast<int>(transform()->position().y);
  SetGroup();
  StartRemoveLook();
}

void Ryan::OnTriggerEnter2D(dr::Collider2D* other) {
  if (!IsVehicleHull(other)) return;
  ++touching_;
  isTrigger = true;
  // A rig that leaves and returns within the one-second wait finds the old routine still running,
  // so quick re-entry adds no extra tick.
  if (!contact_.IsRunning()) contact_ = StartCoroutine(Contact());
}

void Ryan::OnTriggerExit2D(dr::Collider2D* other) {
  if (!IsVehicleHull(other)) return;
  if (touching_ > 0) --touching_;
  if (touching_ == 0) isTrigger = false;
}

dr::Routine Ryan::Contact() {
  while (isTrigger) {
    if (PlayerController* pc = SceneContext::Of(*this).vehicle.Get()) {
      pc->Impulse();
      pc->SetLife(-shanghai);
    }
    co_await dr::WaitForSeconds(1);
  }
}
