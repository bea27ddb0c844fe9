#pragma once
/// The surface base as a target and as a repair station for itself. Its life
/// lives in the player record (hartLife, hartLifeMax); this object holds only
/// the trigger flag and the time of the last warning.
///
/// - SetLife(n): n < 0 is damage and passes whole; healing is capped at
///   `addNum`. Damage while the vehicle is at or below the surface (GetIntY()
///   <= 0) shows the centred warning "基地正在遭受攻击，请立即返回！" for 6 s,
///   at most once every 5 s of game time (so a replay shows the same), but never once the
///   change leaves the base at 0 or below or while the rig's life is 0 or
///   below (the game is over then). The life never rises above hartLifeMax
///   and has no lower bound here (the projectile decides what 0 means). Every
///   change shows the pop-up `addLifePrb` over the base with `addLifeIcon` and
///   the change truncated toward zero, except damage to a base already at 0 or
///   below.
/// - While a collider tagged "Player" is inside the base's trigger area the
///   base repairs itself once a second: min(missing life, addNum) points, each
///   costing 2 energy (coin), taken whatever the balance.
/// - GetHartPoint(): the world position of the core object `hart`, what
///   monsters walk to and aim at.
///
/// The vehicle has more than one collider tagged "Player" (its body and its
/// pickup area); the base counts them, so it stops repairing only when the
/// last of them has left.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
struct Sprite;
class GameObject;
}  // namespace dr

class HartBuild : public dr::Behaviour {
 public:
  dr::Template addLifePrb;
  const dr::Sprite* addLifeIcon = nullptr;
  dr::Ref<dr::GameObject> hart;
  bool IsAddLife = false;
  double addNum = 10;
  double tipsTime = -kWarningSpacing;  ///< game time of the last warning

  static constexpr const char* kWarning = "基地正在遭受攻击，请立即返回！";
  static constexpr float kWarningSeconds = 6;
  static constexpr double kWarningSpacing = 5;  ///< seconds of game time
  static constexpr int kEnergyPerPoint = 2;

  void SetLife(double addLifeNum);
  dr::Vector3 GetHartPoint() const;
  /// One second's repair (the routine calls it; tests call it directly).
  void Repair();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(dr::Collider2D* other) override;
  void OnTriggerExit2D(dr::Collider2D* other) override;

 private:
  dr::Routine RepairRoutine();
  void Warn();
  void PopUp(double change);
  int playerColliders_ = 0;
};
