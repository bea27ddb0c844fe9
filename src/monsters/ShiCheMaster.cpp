/*
 * Runs the base shot first and then the throw animation; without a second animator or death
 * prefab, that effect is skipped.
 */
#include "monsters/ShiCheMaster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

void ShiCheMaster::CreateBullet() {
  BaseMaster::CreateBullet();
  if (ceAni) {
    ceAni->Play(kThrow);
    ceAni->Advance(0);
  }
}

void ShiCheMaster::DieAni() {
  if (!diePrb) return;
  const dr::Vector3 at = diePoint ? diePoint->transform()->position() : transform()->position();
  dr::Instantiate(diePrb, at, 0);
}
