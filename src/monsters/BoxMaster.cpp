/*
 * Turns a box's death into ore pickups and a HUD tip. BaseMaster::BeAtk calls DieAni once life is
 * used up, which plays the inherited effect and then runs GetAward. That makes the pickups first
 * and launches them in a second pass, because each velocity depends on the final count.
 */
#include "monsters/BoxMaster.h"

#include <algorithm>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "hud/UIManager.h"
#include "world/GoodsItemAssets.h"
#include "world/OreController.h"
#include "world/OreData.h"

void BoxMaster::Start() {
  // BaseMaster::Start is not run, so no walk or chase begins; zero force cancels the knock-back in
  // BeAtk.
  beAtkForce = 0;
  life = maxLife;
}

void BoxMaster::DieAni() {
  BaseMaster::DieAni();
  GetAward();
}

void BoxMaster::GetAward() {
  OreData* ores = SceneContext::Of(*this).ores.Get();
  if (!ores) return;
  const dr::Vector3 at = transform()->position();
  std::vector<dr::Rigidbody2D*> bodies;
  std::vector<std::string> titles;
  for (int id : awardOre) {
    dr::GameObject* pickup = ores->GetSpriteById(id);
    if (!pickup) continue;
    auto* body = pickup->GetComponent<dr::Rigidbody2D>();
    if (!body) body = pickup->AddComponent<dr::Rigidbody2D>();
    body->SetBodyType(dr::RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    pickup->transform()->SetPosition(at);
    bodies.push_back(body);
    // A pickup without an ore item still takes a place in the fan but is left out of the tip.
    if (auto* ore = pickup->GetComponent<OreController>(); ore && ore->item)
      titles.push_back(ore->item->title);
  }
  // The fan is spread over what did drop.
  const int count = static_cast<int>(bodies.size());
  for (int i = 0; i < count; ++i)
    bodies[static_cast<size_t>(i)]->SetVelocity(PopVelocity(i, count));
  const std::string text = DropText(titles);
  if (UIManager* ui = SceneContext::Of(*this).hud.Get(); ui && !text.empty()) ui->Tips({text, 3});
}

std::string BoxMaster::DropText(const std::vector<std::string>& titles) {
  std::vector<std::pair<std::string, int>> counted;
  for (const std::string& t : titles) {
    // A linear search over a vector keeps first-drop order, which a sorted map would lose.
    auto it = std::find_if(counted.begin(), counted.end(),
                           [&](const std::pair<std::string, int>& c) { return c.first == t; });
    if (it == counted.end())
      counted.emplace_back(t, 1);
    else
      ++it->second;
  }
  if (counted.empty()) return "";
  std::string text = kDropTip;
  for (size_t i = 0; i < counted.size(); ++i) {
    if (i) text += ' ';
    text += counted[i].first + "×" + std::to_string(counted[i].second);
  }
  return text;
}

dr::Vector2 BoxMaster::PopVelocity(int index, int count) {
  // A lone pickup goes straight up; this also keeps count - 1 below from being zero.
  if (count <= 1) return {0, kPopSpeed};
  const float t = static_cast<float>(index) / static_cast<float>(count - 1);  // 0 … 1
  // With three pickups t is 0, 0.5 and 1, giving sideways speeds of -1.5, 0 and 1.5.
  return {-kPopSpread + 2 * kPopSpread * t, kPopSpeed};
}
