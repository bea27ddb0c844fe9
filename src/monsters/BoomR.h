#pragma once
/// The explosion effect of one blast cell. Every monster ("Master") that
/// enters its trigger is hit with `atk` once per bomb: the list of monsters
/// hit is the bomb's and shared by all of its effects, so a monster inside
/// several blast cells, or touched again, is not hit twice. An object without
/// the monster behaviour is skipped.
///
/// Its animation plays the explosion sound when it starts (PlayAudio) and
/// removes the effect when its last frame has shown (Remove).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BoomR : public dr::Behaviour {
 public:
  std::shared_ptr<std::vector<dr::Ref<dr::GameObject>>> masters =
      std::make_shared<std::vector<dr::Ref<dr::GameObject>>>();
  double atk = 0;
  /// How long the animation runs before Remove.
  float duration = 0.5f;

  void Start() override;
  void OnTriggerEnter2D(dr::Collider2D* other) override;

  void PlayAudio();
  void Remove();

 private:
  dr::Routine Animate();
};
