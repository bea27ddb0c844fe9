/*
 * On start, gives the NpcShowBtn on the same object the game manager's DoorBackBtn, provided both
 * exist.
 */
#include "economy/doors/ChuanSSp.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "hud/NpcShowBtn.h"

void ChuanSSp::Start() {
  NpcShowBtn* point = GetComponent<NpcShowBtn>();
  GameManager* gm = SceneContext::Of(*this).game.Get();
  if (point && gm) point->funcBtn = gm->DoorBackBtn;
}
