#pragma once
/// The drill head's visual: its animation ("CarHead") runs while the vehicle
/// drills, and stops at the first frame when it stops; with `reset` the head
/// shows again the sprite it showed at first activation.
#include "engine/core/Behaviour.h"

namespace dr {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace dr
class PlayerController;

class CarCompHead : public dr::Behaviour {
 public:
  bool reset = false;
  const dr::Sprite* startSprite = nullptr;
  dr::SpriteRenderer* spriteRenderer = nullptr;

  static constexpr const char* kState = "CarHead";

  bool Working() const { return working_; }
  void Start() override;
  void FixedUpdate() override;

 protected:
  /// Whether the vehicle does what this visual animates.
  virtual bool Active(const PlayerController& vehicle, bool working) const;
  /// Starts or stops the animation.
  void SetWorking(bool working);

 private:
  bool working_ = false;
  dr::Animator* animator_ = nullptr;
};
