/*
 * Switches an animation on and off with the vehicle's state. Each physics step asks Active, which
 * subclasses override, and calls SetWorking only when the answer differs from working_, so a
 * running animation is not restarted every step. Start fetches the animator and the resting sprite
 * that SetWorking uses.
 */
#include "vehicle/CarCompHead.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicle/PlayerController.h"

namespace {
PlayerController* VehicleOf(const dr::Component& c) {
  if (auto* p = c.gameObject()->GetComponentInParent<PlayerController>()) return p;
  return SceneContext::Of(c).vehicle.Get();
}
}  // namespace

void CarCompHead::Start() {
  animator_ = GetComponent<dr::Animator>();
  if (!spriteRenderer) spriteRenderer = GetComponent<dr::SpriteRenderer>();
  if (spriteRenderer) startSprite = spriteRenderer->sprite;
}

bool CarCompHead::Active(const PlayerController& vehicle, bool /*working*/) const {
  return vehicle.IsWork;
}

void CarCompHead::FixedUpdate() {
  PlayerController* vehicle = VehicleOf(*this);
  if (!vehicle) return;
  const bool active = Active(*vehicle, working_);
  if (active && !working_) {
    SetWorking(true);
  } else if (!active && working_) {
    SetWorking(false);
  }
}

void CarCompHead::SetWorking(bool working) {
  working_ = working;
  if (working) {
    if (animator_) {
      animator_->SetEnabled(true);
      animator_->Play(kState);
      animator_->Advance(0);
    }
    return;
  }
  if (animator_) {
    animator_->Play(kState);
    animator_->Advance(0);
    animator_->SetEnabled(false);
  }
  // Comes after the rewind, so the starting sprite replaces whatever frame the animation left.
  if (reset && spriteRenderer) spriteRenderer->sprite = startSprite;
}
