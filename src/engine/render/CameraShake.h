#pragma once
/// Camera shake: an impulse of `amplitude` world units that decays to nothing
/// over `duration` seconds (a few tenths), moving the camera it sits on by a
/// random offset each frame. A stronger impulse takes over a weaker shake.
#include "engine/core/Behaviour.h"

namespace dr {

class Camera;

class CameraShake : public Behaviour {
 public:
  float duration = 0.3f;

  /// The player's switch: while off every impulse is ignored and a shake
  /// under way stops at its next frame. On by default.
  static void SetEnabled(bool on);
  static bool Enabled();

  /// Starts a shake of `amplitude` world units (ignored if weaker than the
  /// current one, and while shaking is off).
  void Impulse(float amplitude);
  /// Shakes the main camera, adding a CameraShake to it if it has none.
  static void ShakeMain(float amplitude);
  float CurrentAmplitude() const { return amplitude_; }
  /// Moves the shake on by `dt` seconds and offsets the camera.
  void Advance(float dt);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  float amplitude_ = 0;
  float peak_ = 0;
};

}  // namespace dr
