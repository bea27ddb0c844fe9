#include "monsters/Skuai.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/physics/Rigidbody2D.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

void Skuai::Start() {
  body_ = GetComponent<dr::Rigidbody2D>();
  column_ = std::floor(transform()->position().x) + 0.5f;
  lastY = static_cast<int>(transform()->position().y);
  homeY_ = static_cast<int>(std::floor(transform()->position().y));
  SetGroup();
  StartRemoveLook();
}

void Skuai::FixedUpdate() {
  KeepToColumn();
  if (MapManger* map = SceneContext::Of(*this).world.Get()) FollowGround(*map);
  ListenY();
}

bool Skuai::Open(MapManger& map, int y) const {
  // Above the surface there are no records: air, and the surface's own
  // ground holds the block up.
  if (y >= 0) return true;
  const ItemAssets* record = map.FindTileData({static_cast<int>(std::floor(column_)), y, 0});
  if (!record) return false;  // not in memory: nothing is known to be open
  if (record->ryan.Get() == TopObject.Get()) return true;  // its own claim
  return !(record->life > 0 || record->HasUnsetLife());
}

void Skuai::FollowGround(MapManger& map) {
  if (!body_) return;
  const float y = body_->position().y;
  const int now = static_cast<int>(std::floor(y));
  // A fast fall can carry the block past a cell's edge between two steps: it
  // may only have gone down through open cells from where it last claimed.
  int lowest = now;
  if (now < homeY_) {
    lowest = homeY_;
    while (lowest > now && Open(map, lowest - 1)) --lowest;
  }
  const bool mayDrop = Open(map, lowest - 1);
  if (lowest != now || (!mayDrop && y <= lowest + 0.5f)) {
    Hold(lowest);
  } else if (mayDrop) {
    LetGo();
  }
}

void Skuai::Hold(int cellY) {
  const dr::Vector2 at{column_, cellY + 0.5f};
  if (held_ && body_->position().y == at.y) return;
  if (falling_ || body_->velocity().y < -landingSpeed) {
    falling_ = false;
    if (PlayerController* pc = SceneContext::Of(*this).vehicle.Get()) pc->Impulse();
  }
  if (!held_) body_->SetBodyType(dr::RigidbodyType2D::Kinematic);
  body_->SetPosition(at);
  body_->SetVelocity({0, 0});
  held_ = true;
}

void Skuai::LetGo() {
  if (!held_) return;
  body_->SetBodyType(dr::RigidbodyType2D::Dynamic);
  body_->WakeUp();
  held_ = false;
}

void Skuai::KeepToColumn() {
  if (!body_ || held_) return;
  // A resting body sleeps, and the rig driving away under it would not wake it.
  body_->WakeUp();
  const dr::Vector2 v = body_->velocity();
  if (v.x != 0) body_->SetVelocity({0, v.y});
  const dr::Vector2 p = body_->position();
  if (std::abs(p.x - column_) > 0.001f) body_->SetPosition({column_, p.y});
  NoteLanding(v.y);
}

void Skuai::NoteLanding(float vy) {
  if (vy < -landingSpeed) {
    falling_ = true;
  } else if (falling_ && vy > -0.5f) {
    falling_ = false;
    if (PlayerController* pc = SceneContext::Of(*this).vehicle.Get()) pc->Impulse();
  }
}

void Skuai::ListenY() {
  const int y = static_cast<int>(transform()->position().y);
  if (y == lastY) return;
  if (MapManger* map = SceneContext::Of(*this).world.Get()) {
    dr::GameObject* top = TopObject.Get();
    const bool watched =
        std::any_of(map->MapLook.begin(), map->MapLook.end(),
                    [top](const dr::Ref<dr::GameObject>& w) { return w.Get() == top; });
    if (!watched && top) map->AddWatched(top);
  }
  SetGroup();
  lastY = y;
  homeY_ = static_cast<int>(std::floor(transform()->position().y));
  StartRemoveLook();
}
