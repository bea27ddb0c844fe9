#include "scenes/GameSceneMonsters.h"

#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/script/Spawnables.h"
#include "engine/script/StateDump.h"
#include "hud/ServicePoints.h"
#include "monsters/BaseMaster.h"
#include "monsters/BoxMaster.h"
#include "monsters/BulletItem.h"
#include "monsters/HartBuild.h"
#include "monsters/MasterMather.h"
#include "monsters/MonsterArt.h"
#include "monsters/MonsterFactory.h"
#include "vehicle/PlayerController.h"
#include "vehicle/VehicleServices.h"

namespace {

const char* Mode(const BaseMaster& m) {
  if (m.FollowMode()) return "follow";
  if (dynamic_cast<const BoxMaster*>(&m)) return "still";
  return "march";
}

nlohmann::ordered_json MonstersDump() {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (BaseMaster* m : BaseMaster::All()) {
    if (m->IsDead()) continue;
    const dr::Vector3 p = m->transform()->position();
    // The object's name is its template's ("Monster_Crawler").
    out.push_back({{"name", m->gameObject()->name},
                   {"x", p.x},
                   {"y", p.y},
                   {"life", m->life},
                   {"maxLife", m->maxLife},
                   {"mode", Mode(*m)},
                   {"firing", m->IsFiring()}});
  }
  return out;
}

// A nest spawned by a script behaves as one a structure starts: it chases the
// vehicle. A nest that opens by itself keeps to its own rules.
void StartSpawnedNest(dr::GameObject& go) {
  MasterMather* nest = go.GetComponent<MasterMather>();
  if (!nest || nest->open) return;
  if (PlayerController* pc = SceneContext::Active().vehicle.Get()) nest->follow = pc->gameObject();
  nest->StartCreate();
}

}  // namespace

void GameSceneMonsters::RegisterContent() {
  MonsterArt::Paint();
  const MonsterCatalogue catalogue =
      MonsterCatalogue::Load(dr::Content::Path("monsters/monsters.json"));
  for (const MonsterKind& k : catalogue.monsters) MonsterArt::PaintLook(k.look);
  MonsterFactory::Register(catalogue);
  for (const NestKind& n : catalogue.nests) dr::Spawnables::Add(n.TemplateName(), StartSpawnedNest);
}

HartBuild* GameSceneMonsters::Build() {
  HartBuild* base = MonsterFactory::BuildBase(kCoreX, kAreaWidth);
  if (dr::Template::Exists(kSurfaceNest)) {
    dr::GameObject* nest = dr::Instantiate(dr::Template(kSurfaceNest), {kNestX, 0, 0}, 0);
    if (nest) nest->name = "SurfaceNest";
  }
  // The drill ray finds a collider tagged "Master": the monster takes the hit.
  VehicleServices::slots().beAtk = [](dr::GameObject& hit) {
    if (BaseMaster* m = hit.GetComponentInParent<BaseMaster>()) m->BeAtk();
  };
  RegisterDumpProviders();
  // Where the rig stands to repair the base: by the core, resting on the Land.
  ServicePoints::Add("Base", [] {
    if (!SceneContext::Active().base.Get()) return std::optional<dr::Vector2>();
    return std::optional<dr::Vector2>(
        {SceneContext::Active().base.Get()->GetHartPoint().x, kStandY});
  });
  return base;
}

void GameSceneMonsters::RegisterDumpProviders() {
  dr::StateDump::AddProvider("monsters", MonstersDump);
  dr::StateDump::AddProvider("projectiles", [] {
    return nlohmann::ordered_json(static_cast<int>(BulletItem::All().size()));
  });
}
