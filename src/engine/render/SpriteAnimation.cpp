/*
 * Turns accumulated time into a frame index and hands that frame's sprite to the SpriteRenderer;
 * Play resets the clock, then Update adds each tick's delta through Advance.
 */
#include "engine/render/SpriteAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace dr {

void SpriteAnimation::Play() {
  playing_ = true;
  time_ = 0;
  Advance(0);
}

void SpriteAnimation::Advance(float dt) {
  if (frames.empty()) return;
  if (playing_) time_ += dt;
  int n = static_cast<int>(frames.size());
  // Derived from the total time, so a long tick skips frames: 0.35 s at 10 fps shows frame 3.
  long absolute = fps > 0 ? static_cast<long>(std::floor(time_ * fps)) : 0;
  if (loop) {
    frame_ = static_cast<int>(absolute % n);
  } else {
    frame_ = static_cast<int>(std::min<long>(absolute, n - 1));
    if (absolute >= n - 1) playing_ = false;
  }
  if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
  if (renderer_ && frames[static_cast<size_t>(frame_)])
    renderer_->sprite = frames[static_cast<size_t>(frame_)];
}

void SpriteAnimation::Start() {
  if (playOnStart) Play();
}

void SpriteAnimation::Update() {
  if (playing_) Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace dr
