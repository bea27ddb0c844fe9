#include "monsters/BaseMaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "monsters/BodyGap.h"
#include "monsters/BulletItem.h"
#include "monsters/HartBuild.h"
#include "vehicle/PlayerController.h"

namespace {

std::vector<BaseMaster*>& Registry() {
  static std::vector<BaseMaster*> all;
  return all;
}

float Distance(dr::Vector3 a, dr::Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Farther apart than this, centre to centre, no monster's body can touch the
// rig's, so the edges are not measured.
constexpr float kTouchReach = 4;

}  // namespace

const std::vector<BaseMaster*>& BaseMaster::All() { return Registry(); }

void BaseMaster::Awake() { Registry().push_back(this); }

void BaseMaster::OnDestroy() {
  auto& all = Registry();
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) {
    *it = all.back();
    all.pop_back();
  }
  // The shots it fired leave with it, as they would as its children.
  for (auto& shot : shots_)
    if (dr::GameObject* s = shot.Get()) dr::Object::Destroy(s);
  shots_.clear();
}

void BaseMaster::Start() {
  life = maxLife;
  followMode_ = static_cast<bool>(follow);
  if (followMode_) StartCoroutine(FollowMuBiaoSpeedRoutine());
  Move();
  SetLifeInfo();
}

void BaseMaster::Update() {
  OnAtk();
  Fire();
  FindMuBiao();
  KeepLifeBarUnmirrored();
}

dr::GameObject* BaseMaster::getMuBiao() const {
  constexpr float kFar = std::numeric_limits<float>::infinity();
  const dr::Vector3 at = transform()->position();
  const SceneContext& scene = SceneContext::Of(*this);
  PlayerController* pc = scene.vehicle.Get();
  HartBuild* base = scene.base.Get();
  const float a = pc ? Distance(at, pc->transform()->position()) : kFar;
  const float b = base ? Distance(at, base->GetHartPoint()) : kFar;
  // The range is measured centre to centre, which can be shorter than the
  // two bodies' reach: a walker pressed against the rig would never see it
  // and would shove it along. Touching it counts as in range. (Box2D's own
  // contact comes and goes while one body shoves the other, so the edges are
  // measured instead.)
  const bool rigInRange =
      a <= atkRadius ||
      (a < kTouchReach &&
       BodyGap::Between(rBody, pc ? pc->rBody : nullptr).Apart() <= BodyGap::kTouch);
  const bool baseInRange = b <= atkRadius;
  if (!rigInRange && !baseInRange) return nullptr;
  if (rigInRange && (!baseInRange || a < b)) return pc->gameObject();
  // The base's core, or the base itself when it has no core object.
  dr::GameObject* core = base->hart.Get();
  return core ? core : base->gameObject();
}

void BaseMaster::Move() {
  IsMove = true;
  if (animator) animator->SetBool(kRun, true);
}

void BaseMaster::Stop() {
  IsMove = false;
  if (animator) animator->SetBool(kRun, false);
}

void BaseMaster::OnAtk() {
  const bool target = IsDistance();
  if (target && !isFire) {
    isFire = true;
    Stop();
  } else if (!target && isFire) {
    isFire = false;
    Move();
  }
}

void BaseMaster::Fire() {
  if (!isFire || dead_) return;
  fireTime += dr::Time::deltaTime();
  if (fireTime >= fireSpeed) {
    fireTime = 0;
    CreateBullet();
  }
}

void BaseMaster::CreateBullet() {
  dr::GameObject* target = getMuBiao();
  dr::GameObject* shot = dr::Instantiate(bullet, transform(), false);
  lastShot_ = shot;
  if (shot) {
    shot->transform()->localPosition = muzzle;
    if (BulletItem* b = shot->GetComponent<BulletItem>()) {
      b->muBiao = target;
      b->atk = atk;
      b->owner = gameObject();
    }
  }
  if (target) {
    const float dx = target->transform()->position().x - transform()->position().x;
    transform()->localScale = {dx > 0 ? 1.f : -1.f, 1, 1};
  }
  if (!shot) return;
  // Let go of it once it stands at the muzzle of the turned monster.
  shot->transform()->SetParent(nullptr, true);
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [](auto& r) { return !r; }),
               shots_.end());
  shots_.push_back(shot);
}

void BaseMaster::FindMuBiao() {
  if (!followMode_) return;
  // A chased object that is gone leaves the monster standing where it is.
  dr::GameObject* target = follow.Get();
  const bool chase =
      target && Distance(transform()->position(), target->transform()->position()) < followRadius &&
      !isFire;
  isFollow = IsMove = chase;
  if (animator) animator->SetBool(kRun, chase && !queued_);
}

void BaseMaster::KeepLifeBarUnmirrored() {
  if (!lifeCanvas) return;
  // Only after a turn: a crowd's bars are out of the way in memory, and
  // touching each one every frame costs more than the rest of the frame's care.
  const float facing = transform()->localScale.x;
  if (facing == barFacing_ && lifeCanvas == barFor_) return;
  barFacing_ = facing;
  barFor_ = lifeCanvas;
  dr::Vector3& s = lifeCanvas->transform()->localScale;
  s.x = std::fabs(s.x) * facing;
}

dr::Routine BaseMaster::FollowMuBiaoSpeedRoutine() {
  for (;;) {
    co_await dr::WaitForSeconds(0.5f);
    if (dr::GameObject* target = follow.Get())
      ray = transform()->position().x - target->transform()->position().x > 0 ? -1.f : 1.f;
  }
}
