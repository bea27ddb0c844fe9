#pragma once
/// Surface values of a collider. Box2D mixes two surfaces as
/// friction = sqrt(f1 * f2) and bounciness = max(b1, b2).
namespace dr {

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.f;
  bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace dr
