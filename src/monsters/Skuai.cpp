#include "monsters/Skuai.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

void Skuai::Start() {
  body_ = GetComponent<dr::Rigidbody2D>();
  column_ = std::floor(transform()->position().x) + 0.5f;
  lastY = static_cast<int>(transform()->position().y);
  SetGroup();
  StartRemoveLook();
}

void Skuai::FixedUpdate() {
  KeepToColumn();
  ListenY();
}

bool Skuai::StoppedByGround(MapManger& map) {
  // A fast fall can pass through the ground's outline between two steps; a
  // block must never sink into solid earth (nor claim its cell), so it is put
  // back on top of it.
  const dr::Vector3 p = transform()->position();
  const dr::Vector3Int cell = map.WorldToCell(p);
  const ItemAssets* record = map.FindTileData(cell);
  if (!record || record->ryan.Get() == TopObject.Get()) return false;
  if (!(record->life > 0 || record->HasUnsetLife()) || record->oreId < 0) return false;
  if (body_) {
    body_->SetPosition({column_, cell.y + 1.5f});
    body_->SetVelocity({0, 0});
  }
  return true;
}

void Skuai::KeepToColumn() {
  if (!body_) return;
  // A resting body sleeps, and the ground dug away under it would not wake it.
  body_->WakeUp();
  const dr::Vector2 v = body_->velocity();
  if (v.x != 0) body_->SetVelocity({0, v.y});
  const dr::Vector2 p = body_->position();
  if (std::abs(p.x - column_) > 0.001f) body_->SetPosition({column_, p.y});
  if (v.y < -landingSpeed) {
    falling_ = true;
  } else if (falling_ && v.y > -0.5f) {
    falling_ = false;
    if (PlayerController* pc = PlayerController::Instance) pc->Impulse();
  }
}

void Skuai::ListenY() {
  const int y = static_cast<int>(transform()->position().y);
  if (y == lastY) return;
  if (MapManger* map = MapManger::Instance) {
    if (StoppedByGround(*map)) return;
    dr::GameObject* top = TopObject.Get();
    const bool watched =
        std::any_of(map->MapLook.begin(), map->MapLook.end(),
                    [top](const dr::Ref<dr::GameObject>& w) { return w.Get() == top; });
    if (!watched && top) map->AddWatched(top);
  }
  SetGroup();
  lastY = y;
  StartRemoveLook();
}
