#pragma once
/// Plain frame-by-frame animation of the SpriteRenderer on the same object:
/// a list of sprites shown at a frame rate, looping or stopping on the last.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace dr {

class SpriteRenderer;

class SpriteAnimation : public Behaviour {
 public:
  std::vector<const Sprite*> frames;
  float fps = 10.f;
  bool loop = true;
  bool playOnStart = true;
  bool unscaledTime = false;

  /// Starts from the first frame.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  int CurrentFrame() const { return frame_; }
  /// Advances by `dt` seconds and shows the frame (Advance(0) shows it now).
  void Advance(float dt);

  void Start() override;
  void Update() override;

 private:
  SpriteRenderer* renderer_ = nullptr;
  double time_ = 0;
  int frame_ = 0;
  bool playing_ = false;
};

}  // namespace dr
