#include "monsters/BoxMaster.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/OreData.h"

void BoxMaster::Start() {
  beAtkForce = 0;
  life = maxLife;
}

void BoxMaster::DieAni() {
  BaseMaster::DieAni();
  GetAward();
}

void BoxMaster::GetAward() {
  if (!SceneContext::Of(*this).ores.Get()) return;
  const dr::Vector3 at = transform()->position();
  for (int id : awardOre) {
    dr::GameObject* pickup = SceneContext::Of(*this).ores.Get()->GetSpriteById(id);
    if (!pickup) continue;
    auto* body = pickup->GetComponent<dr::Rigidbody2D>();
    if (!body) body = pickup->AddComponent<dr::Rigidbody2D>();
    body->SetBodyType(dr::RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    pickup->transform()->SetPosition(at);
  }
}
