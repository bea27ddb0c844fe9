// Where the rig may be: placing it (the record applied, a door trip, the
// return to the surface) and keeping it out of solid ground during play.
// The ground's colliders stop bodies only from outside, so a rig that ends
// inside solid cells would sink through them.
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

namespace {
constexpr dr::Vector3 kStart{20, 1, 0};
constexpr float kLeftmost = 0.51f;  // the bounds clamp's own limits
constexpr float kRightmost = 39.49f;
}  // namespace

dr::Vector3 PlayerController::PlaceablePosition(dr::Vector3 p) {
  const float z = std::isfinite(p.z) ? p.z : 0;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.y < kDeepest) {
    // No place in the world the rig could have reached: start over at the
    // surface rather than hand the physics a position it cannot hold.
    return {kStart.x, kStart.y, z};
  }
  return {std::fmin(std::fmax(p.x, kLeftmost), kRightmost), std::fmin(p.y, kCeiling), z};
}

dr::Rect PlayerController::BodyBounds() const {
  if (const auto* box = GetComponent<dr::BoxCollider2D>()) {
    const dr::Rect r = box->bounds();
    if (r.w > 0 && r.h > 0) return r;
  }
  const dr::Vector3 p = transform()->position();
  return {p.x - 0.45f, p.y - 0.45f, 0.9f, 0.8f};  // the tuning's body, without a collider
}

void PlayerController::PlaceAt(dr::Vector3 wanted) {
  const dr::Vector3 p = PlaceablePosition(wanted);
  if (!(p == wanted))
    DR_LOG_WARN("rig position ({}, {}) is outside the world; placed at ({}, {})", wanted.x,
                wanted.y, p.x, p.y);
  transform()->SetPosition(p);
  if (rBody) {
    rBody->SetPosition({p.x, p.y});
    rBody->SetVelocity({0, 0});
  }
  lastVelocity = {};
  MapManger* map = SceneContext::Of(*this).world.Get();
  if (!map) return;
  const dr::Rect r = BodyBounds();
  const float inset = 0.001f;  // a body resting on a cell does not cover it
  const int x0 = static_cast<int>(std::floor(r.x + inset));
  const int x1 = static_cast<int>(std::floor(r.x + r.w - inset));
  const int y0 = static_cast<int>(std::floor(r.y + inset));
  const int y1 = static_cast<int>(std::floor(r.y + r.h - inset));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) map->OpenAsDrilled({x, y, 0});
}

bool PlayerController::InRock() const {
  MapManger* map = SceneContext::Of(*this).world.Get();
  if (!map) return false;
  const dr::Vector2 centre = BodyBounds().Center();
  return map->IsSolid(map->WorldToCell({centre.x, centre.y, 0})) == true;
}

void PlayerController::KeepOutOfRock() {
  MapManger* map = SceneContext::Of(*this).world.Get();
  if (!map || !rBody) return;
  const dr::Vector2 centre = BodyBounds().Center();
  const dr::Vector3Int cell = map->WorldToCell({centre.x, centre.y, 0});
  if (map->IsSolid(cell) != true) return;
  // The nearest cell known to be open, within two cells; upward on a tie.
  bool found = false;
  dr::Vector2 best;
  float bestDistance = 0;
  for (int dy = 2; dy >= -2; --dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const dr::Vector3Int c{cell.x + dx, cell.y + dy, 0};
      if (c.x < 0 || c.x >= map->groupCol || map->IsSolid(c) != false) continue;
      const dr::Vector2 target{c.x + 0.5f, c.y + 0.5f};
      const float d = (target - centre).SqrMagnitude();
      if (!found || d < bestDistance) {
        found = true;
        best = target;
        bestDistance = d;
      }
    }
  if (!found) {
    // Rock all around: open the rig's own cell, as on placement.
    DR_LOG_WARN("rig inside solid ground at ({}, {}); its cell is opened", cell.x, cell.y);
    map->OpenAsDrilled(cell);
    return;
  }
  DR_LOG_WARN("rig inside solid ground at ({}, {}); pushed out", cell.x, cell.y);
  rBody->SetPosition(rBody->position() + (best - centre));
  rBody->SetVelocity({0, 0});
}

void PlayerController::HoldAboveUndrawnRows() {
  MapManger* map = SceneContext::Of(*this).world.Get();
  if (!map || !rBody || rBody->bodyType() != dr::RigidbodyType2D::Dynamic) {
    holding_ = false;
    return;
  }
  // The row the body's bottom is in, and the row below it: where the rig
  // moves next when it falls or drills down.
  const dr::Rect r = BodyBounds();
  const int bottom = static_cast<int>(std::floor(r.y));
  bool undrawn = false;
  for (int y : {bottom, bottom - 1}) {
    const int row = -y - 1;  // cell row y = -(row + 1)
    if (row >= 0 && !map->drawnRows.IsDrawn(row)) undrawn = true;
  }
  if (!undrawn) {
    holding_ = false;
    return;
  }
  // A band still being read (or drawn): the rig waits where it is instead of
  // falling through rows that hold nothing yet.
  // It waits where it is: where it first came to the undrawn rows, where it
  // has climbed to since, or where it was put (a door's trip, a reset) if
  // that is further down than one step's sinking.
  const dr::Vector2 at = rBody->position();
  constexpr float kPutDown = 1.0f;
  if (!holding_ || at.y > heldY_ || heldY_ - at.y > kPutDown) heldY_ = at.y;
  holding_ = true;
  dr::Vector2 v = rBody->velocity();
  if (v.y < 0) v.y = 0;
  rBody->SetVelocity(v);
  if (at.y < heldY_) rBody->SetPosition({at.x, heldY_});
}
