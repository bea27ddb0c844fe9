#pragma once
/// The death effect a monster leaves behind: a flash that rings out in the
/// monster's colour and a burst of shards of that colour thrown round it,
/// falling as they fade. It removes its own object 6 s after its first
/// activation; the flash and the shards stop drawing as soon as they are
/// played out (about half a second), so a crowd's deaths cost no drawing
/// after that. While kCrowd bursts already throw their shards, a new one
/// throws only kCrowdShards: a wave blown up at once stays cheap to draw.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace dr {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace dr

class MasterDiePr : public dr::Behaviour {
 public:
  static constexpr float kLifeTime = 6.f;
  /// Shards one death throws.
  static constexpr int kShards = 10;
  static constexpr int kCrowd = 40;
  static constexpr int kCrowdShards = 2;
  /// Seconds the flash shows (its frames at its frame rate).
  static constexpr float kFlashTime = 0.5f;
  /// The colour of a death nothing coloured (a bare spawn of the effect).
  static constexpr dr::Color kPlainTone{0.78f, 0.75f, 0.7f, 1.f};

  dr::SpriteRenderer* flash = nullptr;
  dr::ParticleEmitter* shards = nullptr;

  /// Colours the flash and the shards with `tone` (the dead monster's body
  /// colour) and throws the shards from where the effect stands. Called by
  /// the dying monster right after the effect is made; an effect that was
  /// not told its colour plays in kPlainTone at its first frame.
  void Play(dr::Color tone);
  bool Played() const { return played_; }
  /// Bursts whose shards are in the air now.
  static int Flying() { return flying_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Land();
  static inline int flying_ = 0;
  float age_ = 0;
  bool played_ = false;
  bool inAir_ = false;
};
