// The drill: one short ray per fixed step in the drilling direction.
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicle/PlayerController.h"
#include "vehicle/VehicleServices.h"
#include "world/MapManger.h"

void PlayerController::WorkOre() {
  if (data.life > 0 && IsGroud()) IsWork = true;
}

void PlayerController::StopWorkOre() { IsWork = false; }

void PlayerController::CreateRay() {
  if (!IsWork) {
    if (particle && particle->isPlaying()) particle->Stop();
    VehicleServices::StopAtkOreAudio();
    return;
  }
  const float len = workDir.Magnitude();
  const dr::Vector2 dir = len > 0.00001f ? workDir / len : dr::Vector2{};
  const dr::RaycastHit2D hit = Raycast({0, 0}, dir, 0.66f, dr::LayerMask::GetMask("Ground"));
  if (!hit) return;
  dr::GameObject* other = hit.collider->gameObject();
  if (other->CompareTag("Ground")) {
    const float now = dr::Time::fixedTime();
    if (now - headAtkTime < tuning.headAtkSpeed) return;
    headAtkTime = now;
    MapManger* map = SceneContext::Of(*this).world.Get();
    if (!map) return;
    const dr::Vector3Int cell = map->WorldToCell(
        {hit.point.x - hit.normal.x * 0.01f, hit.point.y - hit.normal.y * 0.01f, 0});
    TileAttack attack;
    attack.atk = data.GetAtk();
    attack.depthRecord = &data.maxDeep;
    attack.depth = GetIntY();
    const TileHit hitTile = map->DamageTile(cell, attack);
    if (!hitTile.hit()) return;
    // The drill's own feedback; the world has done the damage.
    StartCoroutine(NextFrame());
    if (rBody) rBody->AddForce({-2.f * dir.x, -4.f * dir.y}, dr::ForceMode2D::Impulse);
    if (particle) {
      particle->direction = std::atan2(-dir.y, -dir.x) * 57.29578f;
      if (!particle->isPlaying()) particle->Play();
    }
    VehicleServices::PlayAtkOreAudio();
    // Line up with the shaft just opened, so the vehicle drops into it
    // instead of resting on the edge of the cell beside it.
    if (hitTile.broken() && dir.y < 0) PositionMust();
  } else if (other->CompareTag("Master")) {
    VehicleServices::PlayAtkOreAudio();
    VehicleServices::BeAtk(*other);
  }
}

dr::Routine PlayerController::NextFrame() {
  if (!Dig) co_return;
  const dr::Color c = Dig->color;
  Dig->color = {c.r, c.g, c.b, 1};
  co_await dr::WaitForSeconds(0.05f);
  if (Dig) Dig->color = {c.r, c.g, c.b, 0};
}
