#include "monsters/BulletItem.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/tiles/TileCollider.h"
#include "engine/tiles/TileColliderSystem.h"
#include "engine/tiles/TileLayer.h"
#include "monsters/HartBuild.h"
#include "vehicle/PlayerController.h"

namespace {
std::vector<BulletItem*>& Registry() {
  static std::vector<BulletItem*> all;
  return all;
}
// A tile collider's layer with its world-to-grid map. Every shot looks at
// every ground layer every step; the maps are worked out once a fixed step
// (no layer moves within one), and afresh for a look outside a step.
struct GroundLayer {
  const dr::TileCollider* collider;
  const dr::TileLayer* layer;
  dr::Affine2 toLocal;
};

const std::vector<GroundLayer>& GroundLayers() {
  static std::vector<GroundLayer> cached;
  static uint64_t cachedStep = ~uint64_t{0};
  const std::vector<dr::TileCollider*>& colliders = dr::TileColliderSystem::Get().colliders();
  const uint64_t step = dr::Engine::Get().FixedStepCount();
  // A band made during this step's pass adds a collider: the list is checked too.
  bool fresh =
      dr::Time::inFixedTimeStep() && step == cachedStep && cached.size() == colliders.size();
  for (size_t i = 0; fresh && i < colliders.size(); ++i) fresh = cached[i].collider == colliders[i];
  if (fresh) return cached;
  cached.clear();
  for (const dr::TileCollider* c : colliders) {
    const dr::TileLayer* layer = c->layer();
    cached.push_back({c, layer, layer ? layer->transform()->WorldToLocal() : dr::Affine2{}});
  }
  cachedStep = step;
  return cached;
}

// The cells of the layer under a circle's box that may be painted: the box's
// cells clipped to the layer's painted block (an unrotated, unscaled grid, as
// the ground's layers are). A shot in the open air above a band is done here.
dr::CellBounds CellsUnder(const GroundLayer& g, dr::Vector2 center, float radius) {
  const dr::Vector2 size = g.layer->cellSize();
  const dr::CellBounds painted = g.layer->cellBounds();
  if (painted.Empty()) return {};
  // A first look, with a cell to spare: the box's reach around the centre
  // in the layer's units, against the painted block.
  const dr::Affine2& m = g.toLocal;
  const dr::Vector3 c = m.Apply({center.x, center.y, 0});
  const float reachX = radius * (std::fabs(m.a) + std::fabs(m.c)) + size.x;
  const float reachY = radius * (std::fabs(m.b) + std::fabs(m.d)) + size.y;
  if (c.x + reachX < painted.xMin * size.x || c.x - reachX > painted.xMax * size.x ||
      c.y + reachY < painted.yMin * size.y || c.y - reachY > painted.yMax * size.y)
    return {};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  // The circle's box as a Rect of the same corners.
  const float left = center.x - radius, bottom = center.y - radius, side = 2 * radius;
  for (float cx : {left, left + side})
    for (float cy : {bottom, bottom + side}) {
      const dr::Vector3 p = g.toLocal.Apply({cx, cy, 0});
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  return {std::max(dr::Mathf::FloorToInt(x0 / size.x), painted.xMin),
          std::max(dr::Mathf::FloorToInt(y0 / size.y), painted.yMin),
          std::min(dr::Mathf::FloorToInt(x1 / size.x) + 1, painted.xMax),
          std::min(dr::Mathf::FloorToInt(y1 / size.y) + 1, painted.yMax)};
}

// Whether a circle overlaps a painted cell of `cells` on the layer.
bool OverlapsPainted(const GroundLayer& g, const dr::CellBounds& cells, dr::Vector2 center,
                     float radius) {
  const dr::TileLayer& layer = *g.layer;
  const dr::Vector2 size = layer.cellSize();
  const dr::Vector3 local = g.toLocal.Apply({center.x, center.y, 0});
  for (int y = cells.yMin; y < cells.yMax; ++y)
    for (int x = cells.xMin; x < cells.xMax; ++x) {
      if (!layer.HasTile({x, y})) continue;
      // The nearest point of the cell to the centre.
      const float nx = std::clamp(local.x, x * size.x, (x + 1) * size.x);
      const float ny = std::clamp(local.y, y * size.y, (y + 1) * size.y);
      const float dx = local.x - nx, dy = local.y - ny;
      if (dx * dx + dy * dy <= radius * radius) return true;
    }
  return false;
}

}  // namespace

bool BulletItem::GroundAt(dr::Vector2 center, float radius) {
  for (const GroundLayer& g : GroundLayers()) {
    if (!g.layer) continue;
    // Where the shot is first: most shots are nowhere near most layers.
    const dr::CellBounds cells = CellsUnder(g, center, radius);
    if (cells.Empty() || !g.collider->isActiveAndEnabled() ||
        !g.collider->gameObject()->CompareTag("Ground"))
      continue;
    if (OverlapsPainted(g, cells, center, radius)) return true;
  }
  return false;
}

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

void BulletItem::Start() { Init(); }

void BulletItem::Init() {
  Follow();
  dr::Object::Destroy(gameObject(), kLifeTime);
}

void BulletItem::Follow() {
  dr::GameObject* target = muBiao.Get();
  if (!target) return;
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
  velocity_ = {dx * speed, dy * speed};
}

void BulletItem::FixedUpdate() {
  if (follow) Follow();
  // What it touches where it stands (a rock has already moved itself on).
  MeetOverlapping();
  if (IsDestroyed()) return;
  const float dt = dr::Time::fixedDeltaTime();
  const dr::Vector3 p = transform()->position();
  const dr::Vector2 next{p.x + velocity_.x * dt, p.y + velocity_.y * dt};
  // The ground is met where this step's move puts it.
  if (!removing_ && GroundAt(next, radius)) Hit();
  if (velocity_.x != 0 || velocity_.y != 0) transform()->SetPosition({next.x, next.y, p.z});
}

void BulletItem::MeetOverlapping() {
  static std::vector<dr::Collider2D*> found;
  const dr::Vector3 p = transform()->position();
  dr::Physics2D::OverlapCircleAll(
      {p.x, p.y}, radius, static_cast<int>(dr::PhysicsLayers::CollisionMask(gameObject()->layer)),
      dr::Physics2D::Triggers::Include, found);
  if (found.empty() && touching_.empty()) return;  // the usual case: open air
  std::vector<dr::Ref<dr::Collider2D>> now(found.begin(), found.end());
  std::vector<dr::Ref<dr::Collider2D>> entered;
  for (const dr::Ref<dr::Collider2D>& c : now)
    if (std::find(touching_.begin(), touching_.end(), c) == touching_.end()) entered.push_back(c);
  touching_ = std::move(now);
  // A hit may end the game or remove things: each met collider is looked up again.
  for (const dr::Ref<dr::Collider2D>& ref : entered) {
    if (IsDestroyed() || !isActiveAndEnabled()) return;
    dr::Collider2D* other = ref.Get();
    if (other && !other->IsDestroyed() && other->isActiveAndEnabled()) Meet(other);
  }
}

void BulletItem::Hit() {
  if (removing_) return;  // already on its way out; the timer stands
  removing_ = true;
  dr::Object::Destroy(gameObject(), kHitDelay);
}

void BulletItem::Meet(dr::Collider2D* other) {
  dr::GameObject* hit = other->gameObject();
  if (hit->CompareTag("Player")) {
    if (PlayerController* pc = SceneContext::Of(*this).vehicle.Get()) {
      pc->SetLife(-atk);
      pc->Impulse();
    }
  } else if (hit->CompareTag("HartBuild")) {
    if (HartBuild* base = SceneContext::Of(*this).base.Get()) base->SetLife(-atk);
    PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
    if (pc && pc->data.hartLife <= 0) pc->SetLife(-9999999);
  } else if (!hit->CompareTag("Ground")) {
    return;
  }
  Hit();
}
