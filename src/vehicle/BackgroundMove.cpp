/*
 * Reads the camera afresh each LateUpdate; without one the object stays where it is.
 */
#include "vehicle/BackgroundMove.h"

#include "engine/core/GameObject.h"

void BackgroundMove::LateUpdate() {
  dr::GameObject* camera = BGCamera.Get();
  if (!camera) return;
  const dr::Vector3 p = camera->transform()->position();
  transform()->SetPosition({p.x, p.y, 0});
}
