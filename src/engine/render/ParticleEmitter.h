#pragma once
/// A particle emitter (drilling dust, sparks): emits `rate` particles a second
/// from its object's position in world space, each living `lifetime` seconds,
/// thrown at a random speed and direction within `spread` degrees of
/// `direction`, pulled by `gravity`, its colour and size going from start to
/// end over its life. Stop() ends emission and lets live particles finish;
/// Clear() removes them. Runs on scaled time and the shared Random.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace dr {

class ParticleEmitter : public Renderer {
 public:
  float rate = 20.f;                     ///< particles per second while playing
  float lifetime = 0.6f;                 ///< seconds
  float speedMin = 1.f, speedMax = 3.f;  ///< world units per second
  float direction = 90.f;                ///< degrees, 0 = +x, 90 = up
  float spread = 60.f;                   ///< total cone, degrees
  Vector2 gravity{0, -6.f};              ///< world units per second squared
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.25f, endSize = 0.1f;  ///< world units
  int maxParticles = 256;
  bool playOnAwake = false;
  /// Drawn for each particle; the atlas's "white" if null.
  const Sprite* sprite = nullptr;

  void Play();
  /// Stops emitting; live particles play out.
  void Stop() { playing_ = false; }
  /// Removes every live particle (emission state unchanged).
  void Clear() { particles_.clear(); }
  /// Emitting (between Play and Stop).
  bool isPlaying() const { return playing_; }
  int AliveCount() const { return static_cast<int>(particles_.size()); }
  /// Emits `count` particles at once.
  void Emit(int count);
  /// Emits `count` particles at once without drawing on the shared Random, so
  /// an effect leaves the game's random sequence (and a replay) as it was:
  /// their directions are spread evenly over the cone (over the whole circle
  /// when `spread` is 360 or more) and their speeds go round speedMax,
  /// speedMin and halfway between, so neighbours fly apart.
  void Burst(int count);
  /// Moves particles and emits for `dt` seconds (Update uses deltaTime).
  void Simulate(float dt);

  Rect WorldBounds() const override;
  void Draw(RenderContext& ctx) override;
  void Start() override;
  void Update() override;

 private:
  void Add(Vector2 velocity);
  struct Particle {
    Vector2 position, velocity;
    float age, life;
  };
  std::vector<Particle> particles_;
  float emitDebt_ = 0;
  bool playing_ = false;
};

}  // namespace dr
