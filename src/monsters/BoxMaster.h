#pragma once
/// A treasure box: a monster that never moves, targets or fires. Hits do not
/// push it (beAtkForce 0) and its life text and bar first show with the first
/// hit. When it dies it leaves the death effect and drops one ore pickup per
/// id of `awardOre`, in order, at its position (ids the ore catalogue does not
/// know drop nothing); the pickups pop out of it in a fan (kPopSpeed up, up to
/// kPopSpread to either side), then fall and are collected like any ore. A
/// tip says what it dropped (DropText), so the prize is read even when the rig
/// beside the box takes every piece at once.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "monsters/BaseMaster.h"

class BoxMaster : public BaseMaster {
 public:
  static constexpr const char* kDropTip = "宝箱掉落：";
  static constexpr float kPopSpeed = 3.5f;
  static constexpr float kPopSpread = 1.5f;

  std::vector<int> awardOre;

  void GetAward();
  void DieAni() override;

  /// "宝箱掉落：铁矿×2 金矿×1": each title with its count, in the order they
  /// first dropped; empty for no drop.
  static std::string DropText(const std::vector<std::string>& titles);
  /// The speed pickup `index` of `count` pops out with: all straight up at
  /// kPopSpeed, fanned evenly from -kPopSpread to kPopSpread sideways.
  static dr::Vector2 PopVelocity(int index, int count);

  void Start() override;
  void Update() override {}
  void FixedUpdate() override {}
};
