#pragma once
/// Colour tweens: over `duration` seconds, after `delay`, a colour goes from
/// its value when the delay ends to `endColor`; then `onComplete` runs once.
/// Tweens run on scaled time (a paused game holds them) unless `unscaled`,
/// advance at the start of each frame, and end quietly — without completing —
/// when their owner object is destroyed or the scene unloads.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dr {

class SpriteRenderer;

struct ColorTweenOptions {
  float delay = 0;
  std::function<void()> onComplete;
  bool unscaled = false;
  /// Ends the tween (no completion) once this object is destroyed.
  Object* owner = nullptr;
};

class ColorTween {
 public:
  using Getter = std::function<Color()>;
  using Setter = std::function<void(Color)>;
  using Id = uint64_t;  ///< 0 is "no tween"
  using Options = ColorTweenOptions;

  /// Tweens whatever get/set read and write.
  static Id To(Getter get, Setter set, Color endColor, float duration, Options options = {});
  /// Tweens a sprite renderer's colour; the renderer owns the tween.
  static Id To(SpriteRenderer* target, Color endColor, float duration, float delay = 0,
               std::function<void()> onComplete = {});
  /// Ends a tween where it stands (no completion). Unknown ids are ignored.
  static void Kill(Id id);
  static bool IsRunning(Id id);
  static int RunningCount();
  /// Advances every tween by this frame's time (the engine does this each frame).
  static void Tick(float scaledDelta, float unscaledDelta);
  /// Drops every tween (scene change, tests).
  static void KillAll();
};

}  // namespace dr
