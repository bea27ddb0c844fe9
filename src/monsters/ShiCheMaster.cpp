/*
 * Layers a throw animation over the base shot; the death effect falls back to the monster's own
 * position without a diePoint.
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
  PlayDeath(diePoint ? diePoint->transform()->position() : transform()->position());
}
