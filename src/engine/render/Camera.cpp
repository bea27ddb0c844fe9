/*
 * Turns a camera's settings into the mapping between world units and output pixels, and keeps the
 * camera listed in RenderSystem while it is enabled. main() searches that list, so a camera that
 * is not registered cannot be found. Point conversions go through Mapping(), so they include the
 * shake offset and the confinement.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

namespace dr {

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : RenderSystem::Get().Cameras()) {
    if (c->CompareTag("MainCamera")) return c;
    // The strict comparison keeps the first listed camera when depths are equal.
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

Vector2Int Camera::ScreenSize() {
  if (RenderDevice* d = Graphics::Device()) return d->OutputSize();
  return {1280, 720};
}

ViewMapping Camera::Mapping(Vector2Int screen) const {
  ViewMapping m;
  m.viewport = Rect{rect.x * screen.x, rect.y * screen.y, rect.w * screen.x, rect.h * screen.y};
  // A 720-pixel viewport with size 22.5 gives 720 / 45 = 16 pixels per unit; a size of zero or
  // less falls back instead of dividing by it.
  m.pixelsPerUnit = orthographicSize > 0 ? m.viewport.h / (2 * orthographicSize) : kPixelsPerUnit;
  Vector3 p = transform()->position();
  m.center = Vector2{p.x, p.y} + shakeOffset;
  if (confine && m.pixelsPerUnit > 0) {
    const Vector2 half{m.viewport.w / (2 * m.pixelsPerUnit), m.viewport.h / (2 * m.pixelsPerUnit)};
    m.center = Confine(m.center, half, *confine);
  }
  return m;
}

Vector2 Camera::Confine(Vector2 desired, Vector2 halfExtents, const Rect& bounds) {
  auto axis = [](float v, float half, float lo, float size) {
    // Bounds 0 to 100 with half 20 hold the centre within 20 to 80; with half 60 the clamp limits
    // would cross, so the centre is 50.
    if (2 * half >= size) return lo + size / 2;
    return Mathf::Clamp(v, lo + half, lo + size - half);
  };
  return {axis(desired.x, halfExtents.x, bounds.x, bounds.w),
          axis(desired.y, halfExtents.y, bounds.y, bounds.h)};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 px = Mapping().WorldToPixel(world);
  return {px.x, px.y, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 w = Mapping().PixelToWorld(screen);
  return {w.x, w.y, screen.z};
}

void Camera::OnEnable() {
  // The flag makes repeated calls harmless: OnDestroy runs OnDisable again, perhaps after it has
  // already run.
  if (registered_) return;
  RenderSystem::Get().AddCamera(this);
  registered_ = true;
}

void Camera::OnDisable() {
  if (!registered_) return;
  RenderSystem::Get().RemoveCamera(this);
  registered_ = false;
}

void Camera::OnDestroy() { Camera::OnDisable(); }

}  // namespace dr
