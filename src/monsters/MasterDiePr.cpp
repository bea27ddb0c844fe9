/*
 * Plays a death effect once and switches its parts off as they finish. Play adds its burst to the
 * shared count flying_, and Land takes it off when the shards are gone or the object is destroyed.
 */
#include "monsters/MasterDiePr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

void MasterDiePr::Play(dr::Color tone) {
  // The first call wins, so the plain tone from Start changes nothing once a colour was given.
  if (played_) return;
  played_ = true;
  // The frames are painted white: the monster's colour, lit up, tints them.
  const dr::Color bright{std::min(tone.r * 1.5f, 1.f), std::min(tone.g * 1.5f, 1.f),
                         std::min(tone.b * 1.5f, 1.f), 1};
  if (flash) flash->color = bright;
  if (shards) {
    shards->startColor = bright;
    shards->endColor = {tone.r * 0.6f, tone.g * 0.6f, tone.b * 0.6f, 0};
    // The count is read before this burst joins it: with 39 flying it throws 10 shards, with 40 it
    // throws 2.
    shards->Burst(flying_ < kCrowd ? kShards : kCrowdShards);
    inAir_ = true;
    ++flying_;
  }
}

void MasterDiePr::Start() {
  dr::Object::Destroy(gameObject(), kLifeTime);
  Play(kPlainTone);
}

void MasterDiePr::Update() {
  age_ += dr::Time::deltaTime();
  if (flash && flash->enabled() && age_ >= kFlashTime) flash->SetEnabled(false);
  if (shards && shards->enabled() && shards->AliveCount() == 0 && age_ > 0) {
    shards->SetEnabled(false);
    Land();
  }
  const bool flashDone = !flash || !flash->enabled();
  const bool shardsDone = !shards || !shards->enabled();
  if (flashDone && shardsDone) SetEnabled(false);  // nothing left to watch over
}

void MasterDiePr::OnDestroy() { Land(); }

void MasterDiePr::Land() {
  // Update and OnDestroy both call this; the flag keeps a burst from being taken off twice.
  if (!inAir_) return;
  inAir_ = false;
  --flying_;
}
