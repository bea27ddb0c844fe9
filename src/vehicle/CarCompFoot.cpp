/*
 * Each physics step runs or freezes the foot's animation by the vehicle body's horizontal speed.
 */
#include "vehicle/CarCompFoot.h"

#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "vehicle/PlayerController.h"

void CarCompFoot::Start() { animator_ = GetComponent<dr::Animator>(); }

void CarCompFoot::FixedUpdate() {
  PlayerController* vehicle = gameObject()->GetComponentInParent<PlayerController>();
  if (!vehicle) vehicle = SceneContext::Of(*this).vehicle.Get();
  if (!vehicle || !animator_) return;
  // The absolute value makes driving left count too; without a body the speed reads 0 and the
  // animation holds.
  const float vx = vehicle->rBody ? std::fabs(vehicle->rBody->velocity().x) : 0.f;
  animator_->speed = vx < kMotion ? 0.f : 1.f;
}
