#include "vehicle/GroundBackground.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TiledSpriteRenderer.h"
#include "vehicle/PlayerController.h"

void GroundBackground::Start() {
  // The backdrop is a wallpaper (tiled) in the game, a plain sprite in tests.
  if (auto* tiled = GetComponent<dr::TiledSpriteRenderer>()) {
    material = &tiled->material();
  } else if (auto* renderer = GetComponent<dr::SpriteRenderer>()) {
    material = &renderer->material();
  }
}

void GroundBackground::LateUpdate() {
  dr::GameObject* camera = BGCamera.Get();
  if (!camera) return;
  // As tall as the backdrop camera's view and two rows more, whatever the
  // window's shape, its top never over the surface line.
  auto* tiled = GetComponent<dr::TiledSpriteRenderer>();
  if (auto* view = camera->GetComponent<dr::Camera>(); view && tiled && followView) {
    tiled->size.y = 2 * view->orthographicSize + 4;
    top = -tiled->size.y / 2;
  }
  const dr::Vector3 c = camera->transform()->position();
  const float z = transform()->position().z;
  transform()->SetPosition({c.x, c.y, z});
  if (c.y > top) {
    transform()->SetPosition({c.x, top, z});
    return;
  }
  PlayerController* vehicle = SceneContext::Of(*this).vehicle.Get();
  if (!material || !vehicle || !vehicle->rBody) return;
  const dr::Vector2 p = vehicle->rBody->position();
  material->SetFloat("_ScrollX", p.x);
  material->SetFloat("_ScrollY", p.y);
}
