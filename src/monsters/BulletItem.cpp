#include "monsters/BulletItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "monsters/HartBuild.h"
#include "vehicle/PlayerController.h"

namespace {
std::vector<BulletItem*>& Registry() {
  static std::vector<BulletItem*> all;
  return all;
}
}  // namespace

const std::vector<BulletItem*>& BulletItem::All() { return Registry(); }

void BulletItem::Awake() { Registry().push_back(this); }

void BulletItem::OnDestroy() {
  auto& all = Registry();
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) {
    *it = all.back();
    all.pop_back();
  }
}

void BulletItem::Start() {
  physicsBody = GetComponent<dr::Rigidbody2D>();
  Init();
}

void BulletItem::Init() {
  Follow();
  dr::Object::Destroy(gameObject(), kLifeTime);
}

void BulletItem::Follow() {
  dr::GameObject* target = muBiao.Get();
  if (!target || !physicsBody) return;
  const dr::Vector3 to = target->transform()->position();
  const dr::Vector3 at = transform()->position();
  float dx = to.x - at.x, dy = to.y - at.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0.00001f) {
    dx /= length;
    dy /= length;
  } else {
    dx = dy = 0;
  }
  physicsBody->SetVelocity({dx * speed, dy * speed});
}

void BulletItem::FixedUpdate() {
  if (follow) Follow();
}

void BulletItem::OnTriggerEnter2D(dr::Collider2D* other) {
  if (!other) return;
  dr::GameObject* hit = other->gameObject();
  if (hit->CompareTag("Player")) {
    if (PlayerController* pc = PlayerController::Instance) {
      pc->SetLife(-atk);
      pc->Impulse();
    }
  } else if (hit->CompareTag("HartBuild")) {
    if (HartBuild* base = HartBuild::Instance) base->SetLife(-atk);
    PlayerController* pc = PlayerController::Instance;
    if (pc && pc->data.hartLife <= 0) pc->SetLife(-9999999);
  } else if (!hit->CompareTag("Ground")) {
    return;
  }
  if (removing_) return;  // already on its way out; the timer stands
  removing_ = true;
  dr::Object::Destroy(gameObject(), kHitDelay);
}
