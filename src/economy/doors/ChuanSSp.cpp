#include "economy/doors/ChuanSSp.h"

#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "hud/NpcShowBtn.h"

void ChuanSSp::Start() {
  NpcShowBtn* point = GetComponent<NpcShowBtn>();
  if (point && GameManager::Instance) point->funcBtn = GameManager::Instance->DoorBackBtn;
}
