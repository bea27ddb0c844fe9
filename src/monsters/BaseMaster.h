#pragma once
/// What every monster does: walk, pick the nearer target in range (the
/// vehicle or the base's core), stand and fire at it, take drill and bomb
/// damage with a red flash and a knock-back, show its life, die with an effect.
///
/// Modes, fixed by `follow`:
/// - march (no follow): walk toward the base's core point, stop only to fire;
/// - follow: chase `follow` while it is nearer than `followRadius` and the
///   monster is not firing; the way to walk (`ray`) is refreshed every 0.5 s.
/// Target (getMuBiao): a target is in range within `atkRadius`, centre to
/// centre; the vehicle is also in range while the monster's solid body
/// touches the vehicle's (the core has no body to touch). None in range: no
/// target; one: that one; both: the vehicle if strictly nearer, otherwise the
/// base's core (ties go to the base).
/// Every frame: OnAtk, Fire, FindMuBiao, then the life bar faces the reader
/// (set again only when the monster has turned).
/// Every fixed step: the walking velocity (vertical speed always 0). A walker
/// whose body runs, side by side, into a monster that stands firing (or
/// stands queued behind one) stands queued too instead of shoving it along:
/// it walks on once the way ahead is free.
///
/// BeAtk(atk): life -= atk, red tint for 0.2 s after the last hit, life bar
/// refreshed, velocity zeroed and a one-step force of
/// (-0.5 * beAtkForce * facing, beAtkForce); at life <= 0 DieAni() and the
/// object goes at the end of the frame. A monster dies once: later hits are
/// ignored. BeAtk() takes the vehicle's attack value.
///
/// Shots: CreateBullet builds `bullet` under the monster (its local position
/// is the muzzle), hands it the target and `atk`, turns the monster toward
/// the target, then lets the shot go (see BulletItem.h). The shots still in
/// flight are removed with the monster.
#include <limits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"

namespace dr {
class Animator;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace dr
class MasterLifeBar;

class BaseMaster : public dr::Behaviour {
  // What every frame and step of a crowd reads comes first, side by side: a
  // monster's frame then touches a line or two of it instead of five.
 public:
  float fireSpeed = 1;
  float atkRadius = 0.5f;
  dr::Rigidbody2D* rBody = nullptr;
  dr::Animator* animator = nullptr;
  dr::GameObject* lifeCanvas = nullptr;  ///< a child; kept unmirrored

 protected:
  float ray = 1;
  bool isFire = false;
  bool IsMove = false;
  bool followMode_ = false;  ///< decided once, at first activation
  float fireTime = 0;

 private:
  bool dead_ = false;
  bool queued_ = false;
  /// The facing the life bar was last set for, and on which bar.
  float barFacing_ = std::numeric_limits<float>::quiet_NaN();
  const dr::GameObject* barFor_ = nullptr;

 public:
  dr::SpriteRenderer* spriteRenderer = nullptr;
  dr::Template diePrb;
  /// The colour of its death burst (its body's).
  dr::Color dieTone = dr::Color::White();
  double life = 100;
  double maxLife = 100;
  float runSpeed = 1;
  MasterLifeBar* slider = nullptr;  ///< on lifeCanvas
  dr::Ref<dr::ui::Text> lifeInfo;   ///< a floating label, may be absent
  float followRadius = 1;
  dr::Ref<dr::GameObject> follow;
  bool isFollow = false;
  float atk = 1;
  dr::Template bullet;
  float beAtkForce = 400;
  /// Where shots appear, in the monster's frame (facing right).
  dr::Vector3 muzzle;

  static constexpr const char* kRun = "run";

  void BeAtk(double atk);
  void BeAtk();
  dr::GameObject* getMuBiao() const;
  bool IsDistance() const { return getMuBiao() != nullptr; }
  void Move();
  void Stop();
  void SetLifeInfo();
  void FindMuBiao();
  void FollowMuBiao();
  void OnAtk();

  virtual void Fire();
  virtual void CreateBullet();
  virtual void DieAni();
  /// Makes the death effect at `at` and plays it in dieTone.
  void PlayDeath(dr::Vector3 at) const;

  bool IsFiring() const { return isFire; }
  bool IsMoving() const { return IsMove; }
  bool IsDead() const { return dead_; }
  /// Standing behind a monster that fires (or is queued itself).
  bool IsQueued() const { return queued_; }
  bool FollowMode() const { return followMode_; }
  float Ray() const { return ray; }
  float FireTime() const { return fireTime; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Every monster alive in the scene (for the dump and the benchmarks).
  static const std::vector<BaseMaster*>& All();

 protected:
  dr::RoutineHandle rColor;
  /// The shot just made by CreateBullet, before it is let go.
  dr::GameObject* lastShot_ = nullptr;

  void MarchStep();
  /// Walk this step at `runSpeed` along `ray`, unless held up ahead.
  void WalkStep();
  bool HeldUpAhead() const;
  void KeepLifeBarUnmirrored();
  dr::Routine FollowMuBiaoSpeedRoutine();
  dr::Routine ResetColorRoutine();

 private:
  std::vector<dr::Ref<dr::GameObject>> shots_;
};
