#pragma once
/// The spikes: a hazard cell (tile code -1) that hurts the vehicle by
/// `shanghai` life at once and every second after that while the vehicle
/// touches its trigger. It does not move and does not follow its row.
///
/// At first activation it claims its cell and starts the end of the world's
/// watch (HazardCell). Only the vehicle's solid colliders count as touching
/// (its pickup area is a trigger too and reaches further than the hull), and
/// one contact routine runs at a time however many of them touch: the first
/// tick comes on entry, the routine ends at its first check after the last
/// one has left. The vehicle's defence does not reduce the damage.
///
/// The touch area (kTouchSize square, on the cell's centre) reaches a little
/// past the cell, so a rig rubbing the crystals' side counts, but not as far
/// as the hull of a rig centred in the next column (0.05 away): a rig
/// drilling down its own shaft beside a column of spikes is not touching them.
#include "monsters/HazardCell.h"

class Ryan : public HazardCell {
 public:
  float shanghai = 500;
  /// 0.01 past each edge of the cell; the collider's own skin adds 0.01.
  static constexpr float kTouchSize = 1.02f;

  void Start() override;
  void OnTriggerEnter2D(dr::Collider2D* other) override;
  void OnTriggerExit2D(dr::Collider2D* other) override;
  int Marker() const override { return -1; }

 protected:
  dr::Routine Contact();

 private:
  int touching_ = 0;
  dr::RoutineHandle contact_;
};
