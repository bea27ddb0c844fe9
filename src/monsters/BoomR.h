#pragma once
/// The explosion effect of one blast cell. Every monster ("Master") in its
/// area is hit with `atk` once per bomb: those standing there when it goes
/// off (looked up in the physics world, so a treasure box, whose body never
/// moves and so never touches a trigger, is hit too) and those that walk in
/// while it burns (its trigger). The list of monsters hit is the bomb's and
/// shared by all of its effects, so a monster inside several blast cells, or
/// met through several of its colliders, is not hit twice. An object without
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
  /// The area it hits, centred on the effect (one cell).
  dr::Vector2 area{1, 1};

  void Start() override;
  void OnTriggerEnter2D(dr::Collider2D* other) override;

  void PlayAudio();
  void Remove();

 private:
  dr::Routine Animate();
  /// Hits everything standing in the area now.
  void HitArea();
  void Hit(dr::GameObject* object);
};
