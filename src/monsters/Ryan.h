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
#include "monsters/HazardCell.h"

class Ryan : public HazardCell {
 public:
  float shanghai = 500;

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
