#pragma once
/// The thrower: a monster whose second animator (`ceAni`) plays its throw,
/// "Che1", from the start every time it fires, and whose death effect appears
/// at `diePoint` rather than at its position.
#include "monsters/BaseMaster.h"

class ShiCheMaster : public BaseMaster {
 public:
  dr::GameObject* diePoint = nullptr;  ///< a child
  dr::Animator* ceAni = nullptr;

  static constexpr const char* kThrow = "Che1";

  void CreateBullet() override;
  void DieAni() override;
};
