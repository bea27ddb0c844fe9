#pragma once
/// A bomb that only shows where it was dropped: its sprite blinks, faster in
/// the last moments, and it removes itself after `lifetime` seconds of game
/// time. It stands in for the real bombs until they are built; it hurts
/// nothing.
#include "engine/core/Behaviour.h"

class BombPlaceholder : public dr::Behaviour {
 public:
  float lifetime = 5;
  float blinkInterval = 0.25f;
  /// The blink speeds up to twice as fast this long before the end.
  float hurryTime = 1.5f;
  /// Alpha of the sprite's dim phase.
  float dimAlpha = 0.3f;

  /// Starts the countdown to removal.
  void Awake() override;
  /// Starts the blink.
  void Start() override;

 private:
  dr::Routine Blink();
};
