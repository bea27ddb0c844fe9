#pragma once
/// A treasure box: a monster that never moves, targets or fires. Hits do not
/// push it (beAtkForce 0) and its life text and bar first show with the first
/// hit. When it dies it leaves the death effect and drops one ore pickup per
/// id of `awardOre`, in order, at its position (ids the ore catalogue does not
/// know drop nothing); the pickups fall and are collected like any ore.
#include <vector>

#include "monsters/BaseMaster.h"

class BoxMaster : public BaseMaster {
 public:
  std::vector<int> awardOre;

  void GetAward();
  void DieAni() override;

  void Start() override;
  void Update() override {}
  void FixedUpdate() override {}
};
