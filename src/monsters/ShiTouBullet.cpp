#include "monsters/ShiTouBullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ShiTouBullet::Init() {
  ShotSpeed = speed;
  pointA = gameObject();
  pointB = muBiao;
  speed_ = gravity_ = {0, 0, 0};
  time_ = 0;
  dr::GameObject* b = pointB.Get();
  if (!b || ShotSpeed <= 0) return;
  const dr::Vector3 A = transform()->position();
  const dr::Vector3 B = b->transform()->position();
  const float dx = B.x - A.x, dy = B.y - A.y, dz = B.z - A.z;
  time_ = std::sqrt(dx * dx + dy * dy + dz * dz) / ShotSpeed;
  if (!(time_ > 0)) {
    time_ = 0;
    return;
  }
  speed_ = {dx / time_, dy / time_ - 0.5f * g * time_, dz / time_};
}

void ShiTouBullet::Follow() {
  if (!(time_ > 0)) return;
  const float dt = dr::Time::fixedDeltaTime();
  dTime_ += dt;
  gravity_.y = g * dTime_;
  const dr::Vector3 v{speed_.x + gravity_.x, speed_.y + gravity_.y, speed_.z + gravity_.z};
  const dr::Vector3 p = transform()->position();
  transform()->SetPosition({p.x + v.x * dt, p.y + v.y * dt, p.z + v.z * dt});
  // The one-argument arctangent tilts the rock along its path; a straight
  // drop (no sideways speed) stands it on end.
  const float angle = std::atan(v.y / speed_.x) * 57.29578f;
  if (std::isfinite(angle)) currentAngle_.z = angle;
  transform()->SetRotation(currentAngle_.z);
  SetVelocity({0, 0});  // it moves along its arc, not by a speed
}
