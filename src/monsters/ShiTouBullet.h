#pragma once
/// A thrown rock: at its first activation it works out a ballistic arc that
/// lands where its target stood at launch, flying for (distance / speed)
/// seconds under `g`; then, on every fixed step while `follow` is set, it
/// moves along that arc and tilts along its path. The path never changes
/// after launch, and there is no time limit: the rock ends on a hit (as a
/// straight shot does) or with its monster.
///
/// A rock without a target, or thrown at its own position, has no arc and
/// stays where it is (instead of flying off on a division by zero).
#include "engine/core/Math.h"
#include "monsters/BulletItem.h"

class ShiTouBullet : public BulletItem {
 public:
  float ShotSpeed = 10;
  dr::Ref<dr::GameObject> pointA;
  dr::Ref<dr::GameObject> pointB;
  float g = -10;

  ShiTouBullet() {
    speed = 3;
    atk = 1;
  }

  void Init() override;
  void Follow() override;

  float FlightTime() const { return time_; }
  dr::Vector3 LaunchVelocity() const { return speed_; }

 private:
  float time_ = 0;
  dr::Vector3 speed_;
  dr::Vector3 gravity_;
  dr::Vector3 currentAngle_;
  float dTime_ = 0;
};
