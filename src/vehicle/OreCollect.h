#pragma once
/// The vehicle's pickup area: an ore pickup entering its trigger goes into
/// the cargo hold while the hold has room ("+1" label, coin sound, the
/// pickup back to its pool); a full hold refuses it with the tip
/// "背包已满！" and leaves it where it lies. Labels of pieces taken in the
/// same frame (a treasure box's drop) stand one above the other, kLabelStep
/// apart, instead of on one spot.
#include <cstdint>

#include "engine/core/Behaviour.h"

class PlayerController;

class OreCollect : public dr::Behaviour {
 public:
  PlayerController* player = nullptr;  ///< whose record receives the ore

  static constexpr const char* kFullTip = "背包已满！";
  static constexpr float kLabelStep = 0.5f;  ///< world units

  /// Pieces in the hold (the sum over its entries, not the kinds).
  static int Load(const PlayerController& player);

  void OnTriggerEnter2D(dr::Collider2D* other) override;

 private:
  uint64_t labelFrame_ = 0;  ///< the frame the last label was made in
  int labelsInFrame_ = 0;
};
