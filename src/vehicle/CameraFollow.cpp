#include "vehicle/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/script/StateDump.h"
#include "vehicle/PlayerController.h"
#include "vehicle/UpdateCamera.h"
#include "world/DrawnRows.h"
#include "world/MapManger.h"

namespace {
// The sky has nothing to draw: a view may rise as far as it likes there.
constexpr float kSkyTop = 10000;

dr::Vector2 HalfExtents(const dr::Camera& camera) {
  const dr::Rect view = camera.Mapping().viewport;
  const float ppu = camera.Mapping().pixelsPerUnit;
  if (ppu <= 0) return {};
  return {view.w / (2 * ppu), view.h / (2 * ppu)};
}
}  // namespace

void CameraFollow::Start() {
  camera_ = GetComponent<dr::Camera>();
  Zoom();
}

void CameraFollow::Zoom() {
  if (!camera_) return;
  const dr::Rect view = camera_->Mapping().viewport;
  const float half = settings.HalfHeightFor(
      {static_cast<int>(std::lround(view.w)), static_cast<int>(std::lround(view.h))});
  camera_->orthographicSize = half;
  // The backdrop camera rides on this one and must show the same rows.
  for (dr::Transform* child : transform()->children())
    if (auto* c = child->gameObject()->GetComponent<dr::Camera>()) c->orthographicSize = half;
  // The world keeps the rows such a view needs drawn, and the box is as high.
  const int reach = settings.ReachRows(half);
  boxHeight = 2.f * static_cast<float>(reach);
  if (dr::GameObject* boxObject = box.Get())
    if (auto* follow = boxObject->GetComponent<UpdateCamera>()) follow->reach = reach;
  if (MapManger* map = SceneContext::Of(*this).world.Get()) map->lookReach = reach;
}

dr::Vector2 CameraFollow::Follow(dr::Vector2 from, dr::Vector2 target, float dt,
                                 const CameraSettings& settings) {
  dr::Vector2 p = from;
  if (dt > 0) {
    // Frame-rate independent easing: the same distance closed per second
    // at 30 or 144 frames a second.
    const float k = settings.followTime > 0 ? 1 - std::exp(-dt / settings.followTime) : 1.f;
    p = p + (target - p) * k;
  }
  p.x = dr::Mathf::Clamp(p.x, target.x - settings.maxLagX, target.x + settings.maxLagX);
  p.y = dr::Mathf::Clamp(p.y, target.y - settings.maxLagY, target.y + settings.maxLagY);
  return p;
}

dr::Rect CameraFollow::ViewBounds(float boxBottom, float boxHeight, float worldWidth,
                                  const DrawnRows* drawn, float rigY, float halfHeight) {
  float lower = boxBottom;
  float upper = boxBottom + boxHeight >= 0 ? kSkyTop : boxBottom + boxHeight;
  if (drawn) {
    // Row 0 is the one under the surface; a rig in the sky looks down on it.
    const int row = std::max(0, -static_cast<int>(std::floor(rigY)) - 1);
    if (auto run = drawn->RunAround(row)) {
      const float runLower = -static_cast<float>(run->second + 1);
      const float runUpper = run->first == 0 ? kSkyTop : -static_cast<float>(run->first);
      const float l = std::max(lower, runLower), u = std::min(upper, runUpper);
      if (u - l >= 2 * halfHeight) {
        lower = l, upper = u;
      } else if (runUpper - runLower >= 2 * halfHeight) {
        // The box and the drawn rows do not overlap enough (a band on its
        // way from its file): blank rows would be worse than an off-centre rig.
        lower = runLower, upper = runUpper;
      }
      // A run too short to fill any view cannot be honoured: the rig must
      // stay in view.
    } else if (rigY >= 0) {
      lower = std::max(lower, 0.f);  // nothing under the surface is drawn yet
    }
  }
  return {0, lower, worldWidth, upper - lower};
}

void CameraFollow::LateUpdate() {
  PlayerController* vehicle = SceneContext::Of(*this).vehicle.Get();
  if (!camera_ || !vehicle || !vehicle->gameObject()) return;
  Zoom();  // a window resized to another shape
  const dr::Vector3 rig = vehicle->transform()->position();
  const dr::Vector2 target{rig.x, rig.y};
  const dr::Vector2 half = HalfExtents(*camera_);
  dr::GameObject* boxObject = box.Get();
  const float boxBottom = boxObject ? boxObject->transform()->position().y : target.y - half.y;
  const MapManger* map = SceneContext::Of(*this).world.Get();
  const DrawnRows* drawn = map ? &map->drawnRows : nullptr;
  const dr::Rect bounds = ViewBounds(boxBottom, boxHeight, worldWidth, drawn, target.y, half.y);
  position_ = snap_ ? target : Follow(position_, target, dr::Time::deltaTime(), settings);
  snap_ = false;
  // Kept inside, so the easing never winds up against an edge.
  position_ = dr::Camera::Confine(position_, half, bounds);
  const float z = transform()->position().z;
  transform()->SetPosition({position_.x, position_.y, z});
  camera_->confine = bounds;
}

void CameraFollow::RegisterDumpProviders() {
  dr::StateDump::AddProvider("camera", [] {
    nlohmann::ordered_json j;
    dr::Camera* camera = dr::Camera::main();
    if (!camera) return j;
    const dr::ViewMapping view = camera->Mapping();
    const dr::Rect world = view.WorldView();
    j["x"] = view.center.x;
    j["y"] = view.center.y;
    j["halfWidth"] = world.w / 2;
    j["halfHeight"] = world.h / 2;
    return j;
  });
  dr::StateDump::AddProvider("bands", [] {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    if (const MapManger* map = SceneContext::Active().world.Get())
      for (int b : map->drawnRows.Bands()) j.push_back(b);
    return j;
  });
}
