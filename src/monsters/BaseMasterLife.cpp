// BaseMaster: walking, damage, life bar and death.
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "monsters/BaseMaster.h"
#include "monsters/BodyGap.h"
#include "monsters/HartBuild.h"
#include "monsters/MasterDiePr.h"
#include "monsters/MasterLifeBar.h"
#include "monsters/StrayCheck.h"
#include "vehicle/PlayerController.h"

void BaseMaster::FixedUpdate() {
  if (StrayCheck::RemoveIfStranded(*this)) return;
  if (followMode_)
    FollowMuBiao();
  else
    MarchStep();
}

void BaseMaster::FollowMuBiao() {
  if (!rBody) return;
  if (isFollow) {
    WalkStep();
  } else {
    queued_ = false;
    rBody->SetVelocity({0, 0});
  }
}

void BaseMaster::MarchStep() {
  if (!rBody) return;
  if (!IsMove) {
    queued_ = false;
    rBody->SetVelocity({0, 0});
    return;
  }
  const HartBuild* base = SceneContext::Of(*this).base.Get();
  const float coreX = base ? base->GetHartPoint().x : transform()->position().x;
  ray = transform()->position().x - coreX > 0 ? -1.f : 1.f;
  WalkStep();
}

void BaseMaster::WalkStep() {
  transform()->localScale = {ray, 1, 1};
  const bool held = HeldUpAhead();
  // A queued walker stands, and shows it, until the way ahead is free.
  if (held != queued_ && animator) animator->SetBool(kRun, !held);
  queued_ = held;
  rBody->SetVelocity({queued_ ? 0 : ray * runSpeed, 0});
}

// Side by side means the bodies overlap in height by more than this: a walker
// on another's back, or brushing its top edge, is not held up by it.
constexpr float kSideBySide = 0.1f;
// Farther apart than this, centre to centre on either axis, no two walkers'
// bodies can touch, so their edges are not measured.
constexpr float kQueueReach = 3;

bool BaseMaster::HeldUpAhead() const {
  const dr::Vector3 at = transform()->position();
  for (const BaseMaster* other : All()) {
    if (other == this || other->dead_ || !(other->isFire || other->queued_)) continue;
    const dr::Vector3 p = other->transform()->position();
    const float dx = p.x - at.x;
    if (dx * ray <= 0 || std::fabs(dx) > kQueueReach || std::fabs(p.y - at.y) > kQueueReach)
      continue;
    const BodyGap gap = BodyGap::Between(rBody, other->rBody);
    if (gap.x <= BodyGap::kTouch && gap.y < -kSideBySide) return true;
  }
  return false;
}

void BaseMaster::SetLifeInfo() {
  if (dr::ui::Text* text = lifeInfo.Get()) {
    std::string s = std::to_string(static_cast<long long>(std::ceil(life)));
    s += "/";
    s += std::to_string(static_cast<long long>(std::ceil(maxLife)));
    text->SetText(s);
  }
  if (slider) slider->SetValue(static_cast<float>(life / maxLife));
}

void BaseMaster::BeAtk() {
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  BeAtk(pc ? pc->data.GetAtk() : 0);
}

void BaseMaster::BeAtk(double damage) {
  if (dead_) return;
  life -= damage;
  if (spriteRenderer) spriteRenderer->color = {1, 0, 0, 1};
  SetLifeInfo();
  if (rBody) {
    rBody->SetVelocity({0, 0});
    rBody->AddForce({-0.5f * beAtkForce * transform()->localScale.x, beAtkForce});
  }
  if (life <= 0) {
    dead_ = true;
    DieAni();
    dr::Object::Destroy(gameObject());
    return;  // the flash routine would end with the object anyway
  }
  if (rColor) StopCoroutine(rColor);
  rColor = StartCoroutine(ResetColorRoutine());
}

dr::Routine BaseMaster::ResetColorRoutine() {
  co_await dr::WaitForSeconds(0.2f);
  if (spriteRenderer) spriteRenderer->color = {1, 1, 1, 1};
}

void BaseMaster::DieAni() { PlayDeath(transform()->position()); }

void BaseMaster::PlayDeath(dr::Vector3 at) const {
  if (!diePrb) return;
  dr::GameObject* effect = dr::Instantiate(diePrb, at, 0);
  if (MasterDiePr* burst = effect ? effect->GetComponent<MasterDiePr>() : nullptr)
    burst->Play(dieTone);
}
