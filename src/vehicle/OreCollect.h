#pragma once
/// The vehicle's pickup area: an ore pickup entering its trigger goes into
/// the cargo hold while the hold has room ("+1" label, coin sound, the
/// pickup back to its pool); a full hold refuses it with the tip
/// "背包已满！" and leaves it where it lies.
#include "engine/core/Behaviour.h"

class PlayerController;

class OreCollect : public dr::Behaviour {
 public:
  PlayerController* player = nullptr;  ///< whose record receives the ore

  static constexpr const char* kFullTip = "背包已满！";

  /// Pieces in the hold (the sum over its entries, not the kinds).
  static int Load(const PlayerController& player);

  void OnTriggerEnter2D(dr::Collider2D* other) override;
};
