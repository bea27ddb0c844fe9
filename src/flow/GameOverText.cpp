#include "flow/GameOverText.h"

#include "common/SceneContext.h"
#include "vehicle/PlayerController.h"

std::string GameOverText::Hint(int rebuildCost) {
  if (rebuildCost <= 0) return kWreckHint;
  // Each line kept within the panel's width, so a cost of five figures
  // still reads on two lines.
  return "免费复活：满生命、满燃料，基地免费重建\n回到地面：丢失矿石，花" +
         std::to_string(rebuildCost) + "能量重建基地";
}

void GameOverText::Write(int rebuildCost) {
  written_ = rebuildCost;
  if (dr::ui::Text* t = title.Get()) t->SetText(rebuildCost > 0 ? kBaseTitle : kWreckTitle);
  if (dr::ui::Text* h = hint.Get()) h->SetText(Hint(rebuildCost));
}

void GameOverText::Follow() {
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  const int cost = pc && pc->gameObject() ? pc->BaseRebuildCost() : 0;
  if (cost != written_) Write(cost);
}

void GameOverText::OnEnable() { Follow(); }

void GameOverText::LateUpdate() { Follow(); }
