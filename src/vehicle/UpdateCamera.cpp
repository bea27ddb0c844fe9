/*
 * Sets its object's height from the vehicle's row on each late update, and leaves it where it was
 * when there is no vehicle.
 */
#include "vehicle/UpdateCamera.h"

#include <algorithm>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "vehicle/PlayerController.h"

void UpdateCamera::LateUpdate() {
  PlayerController* vehicle = SceneContext::Of(*this).vehicle.Get();
  if (!vehicle || !vehicle->gameObject()) return;
  // With reach 10, row -20 gives -30, while row 15 gives 5 and is capped to 1.
  const int y = std::min(vehicle->GetIntY() - reach, 1);
  transform()->SetPosition({transform()->position().x, static_cast<float>(y), 0});
}
