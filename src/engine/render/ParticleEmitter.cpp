/*
 * Keeps a list of live particles that Simulate ages, moves, removes and tops up, and Draw paints
 * as squares. Emit picks random directions and speeds, Burst computes them from the index, and
 * both hand a velocity to Add, which enforces the cap and places the particle at the object's
 * position. Particles hold world positions, so those already emitted do not follow the object when
 * it moves.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"

namespace dr {

void ParticleEmitter::Play() {
  // Only a fresh start drops the owed fraction; calling Play again while playing leaves the
  // emission rhythm undisturbed.
  if (!playing_) emitDebt_ = 0;
  playing_ = true;
}

void ParticleEmitter::Add(Vector2 velocity) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // One allocation for the emitter's whole life, not a few per burst.
  if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(maxParticles));
  const Vector3 origin = transform()->position();
  // The floor on life keeps Draw's age / life from dividing by zero when lifetime is 0.
  particles_.push_back(Particle{{origin.x, origin.y}, velocity, 0.f, std::max(lifetime, 1e-3f)});
}

void ParticleEmitter::Emit(int count) {
  // Testing the cap here as well as in Add stops the loop before it draws random numbers for a
  // particle that would be dropped.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = (direction + Random::Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
    float speed = Random::Range(speedMin, speedMax);
    Add({std::cos(angle) * speed, std::sin(angle) * speed});
  }
}

void ParticleEmitter::Burst(int count) {
  if (count <= 0) return;
  // A full circle has no ends: n directions split it into n equal arcs. A
  // cone's n directions run from one edge to the other.
  const bool circle = spread >= 360.f;
  const float arc = circle ? 360.f : std::max(spread, 0.f);
  // Four particles over a 60 degree cone around 90 step by 20: 60, 80, 100, 120. Over a full
  // circle they step by 90, since a last one at 360 would repeat the first.
  const float step =
      circle || count == 1 ? arc / static_cast<float>(count) : arc / static_cast<float>(count - 1);
  const float first = circle ? direction : (count == 1 ? direction : direction - arc / 2);
  for (int i = 0; i < count; ++i) {
    const float angle = (first + step * static_cast<float>(i)) * Mathf::Deg2Rad;
    const float speeds[3] = {speedMax, speedMin, (speedMin + speedMax) / 2};
    const float speed = speeds[i % 3];
    Add({std::cos(angle) * speed, std::sin(angle) * speed});
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removal comes before emission, so the freed places can be filled in the same step.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!playing_ || rate <= 0) return;
  emitDebt_ += rate * dt;
  int whole = static_cast<int>(emitDebt_);
  // The fraction carries over: at rate 20 and dt 0.016 each step owes 0.32, so the fourth reaches
  // 1.28, emits one and keeps 0.28. Whole particles refused by the cap are not owed again.
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

Rect ParticleEmitter::WorldBounds() const {
  if (particles_.empty()) return {};
  float minX = particles_[0].position.x, maxX = minX;
  float minY = particles_[0].position.y, maxY = minY;
  for (const Particle& p : particles_) {
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
  }
  // Positions are centres, so the box grows by half the larger size on each side.
  float pad = std::max(startSize, endSize) / 2;
  return {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

void ParticleEmitter::Draw(RenderContext& ctx) {
  const Sprite* s = sprite ? sprite : SpriteAtlas::Get("white");
  if (!s || !s->IsValid()) return;
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    float size = Mathf::Lerp(startSize, endSize, t);
    Rect world{p.position.x - size / 2, p.position.y - size / 2, size, size};
    ctx.DrawSpriteRect(*s, world, Color::Lerp(startColor, endColor, t));
  }
}

void ParticleEmitter::Start() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime()); }

}  // namespace dr
