#include "monsters/HartBuild.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "hud/UIManager.h"
#include "vehicle/GetOre.h"
#include "vehicle/PlayerController.h"

void HartBuild::Awake() { SceneContext::Of(*this).base = this; }

void HartBuild::OnDestroy() {}

void HartBuild::Start() { StartCoroutine(RepairRoutine()); }

dr::Vector3 HartBuild::GetHartPoint() const {
  if (dr::GameObject* core = hart.Get()) return core->transform()->position();
  return transform()->position();
}

void HartBuild::SetLife(double addLifeNum) {
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  if (!pc) return;  // no vehicle, no record to hold the base's life
  const double c = std::min(addNum, addLifeNum);
  const bool stood = pc->data.hartLife > 0;
  // A fallen base stays at 0: shots that go on must not drive its saved life
  // ever further below (the HUD shows 0, and so does the record).
  pc->data.hartLife = std::max(0.0, std::min(pc->data.hartLife + c, pc->data.hartLifeMax));
  // Once the base has fallen or the rig is wrecked the game is over: there is
  // nothing to come back for, and a warning would cover the game-over panel.
  const bool worthWarning = pc->data.hartLife > 0 && pc->data.life > 0;
  if (c < 0 && worthWarning && pc->GetIntY() <= 0) Warn();
  // Shots at a fallen base go on; a pop-up for each would only pile up.
  if (c >= 0 || stood) PopUp(c);
}

void HartBuild::Warn() {
  const double now = dr::Time::timeAsDouble();
  if (now - tipsTime < kWarningSpacing) return;
  tipsTime = now;
  if (UIManager* ui = SceneContext::Of(*this).hud.Get()) ui->CzTips({kWarning, kWarningSeconds});
}

void HartBuild::PopUp(double change) {
  dr::GameObject* label = dr::Instantiate(addLifePrb, transform()->position(), 0);
  if (!label) return;
  if (GetOre* ore = label->GetComponent<GetOre>()) {
    ore->Init(addLifeIcon, static_cast<int>(std::trunc(change)));
    if (ore->spriteRenderer) ore->spriteRenderer->transform()->localScale = {0.5f, 0.5f, 1};
  }
}

void HartBuild::Repair() {
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  if (!pc || !IsAddLife || !(pc->data.hartLife < pc->data.hartLifeMax)) return;
  const double m = pc->data.hartLifeMax - pc->data.hartLife;
  SetLife(m);
  pc->data.coin -= kEnergyPerPoint * static_cast<int>(std::trunc(std::min(m, addNum)));
}

dr::Routine HartBuild::RepairRoutine() {
  for (;;) {
    co_await dr::WaitForSeconds(1);
    Repair();
  }
}

void HartBuild::OnTriggerEnter2D(dr::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  ++playerColliders_;
  IsAddLife = true;
}

void HartBuild::OnTriggerExit2D(dr::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  playerColliders_ = std::max(0, playerColliders_ - 1);
  IsAddLife = playerColliders_ > 0;
}
