/*
 * Each frame, Update hands the scaled frame time to Simulate, which ages and moves the live
 * particles, drops the expired ones and then has Emit add new ones. Draw and WorldBounds read the
 * list that leaves behind, so a particle emitted by Simulate is first drawn at age 0, at the
 * emitter's position.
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
  // Calling Play while already playing keeps the fraction of a particle still owed.
  if (!playing_) emitDebt_ = 0;
  playing_ = true;
}

void ParticleEmitter::Emit(int count) {
  Vector3 origin = transform()->position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = (direction + Random::Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
    float speed = Random::Range(speedMin, speedMax);
    // The floor on life keeps Draw's age / life from dividing by zero.
    particles_.push_back(Particle{{origin.x, origin.y},
                                  {std::cos(angle) * speed, std::sin(angle) * speed},
                                  0.f,
                                  std::max(lifetime, 1e-3f)});
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the step moves with the new velocity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!playing_ || rate <= 0) return;
  // At rate 20 and dt 0.03 the debt goes 0.6, then 1.2: one particle is emitted and 0.2 carries
  // over. Particles refused at maxParticles are not owed later.
  emitDebt_ += rate * dt;
  int whole = static_cast<int>(emitDebt_);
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
  // Positions are centres, so the box grows by half the larger size.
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
