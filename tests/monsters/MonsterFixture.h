#pragma once
// The vehicle on a flat floor (top at y = 0), the base with its core at
// x = 2.5 and the monster templates of the game's own content. Warnings are
// counted through a bare UIManager; the clock is the test's.
#include <chrono>

#include "../vehicle/VehicleFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "hud/CZTips.h"
#include "hud/UIManager.h"
#include "monsters/BaseMaster.h"
#include "monsters/BulletItem.h"
#include "monsters/HartBuild.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFactory.h"
#include "support/SourcePaths.h"
#include "vehicle/GetOre.h"

class MonsterFixture : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    now = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
    dr::Time::SetClock([this] { return now; });
    GetOre::RegisterTemplate();
    MonsterFactory::Register(
        MonsterCatalogue::Load(dr::test::ContentFile("monsters/monsters.json")));
    UIManager::Active();
    Floor();
    Spawn();
    Place({20, 0.45f});
    base = MonsterFactory::BuildBase(2.5f, 3);
    Frame();
  }
  void TearDown() override {
    dr::Time::SetClock(nullptr);
    VehicleFixture::TearDown();
  }

  /// A monster of template `name` at (x, y); its fields may be changed
  /// before the next frame starts it.
  BaseMaster* Monster(const char* name, float x, float y = 0.35f) {
    dr::GameObject* go = dr::Instantiate(dr::Template(name), {x, y, 0}, 0);
    return go ? go->GetComponent<BaseMaster>() : nullptr;
  }
  /// Warnings raised so far (one still on screen is refreshed, not doubled).
  int Warnings() const {
    int n = 0;
    for (dr::GameObject* go : dr::Engine::Get().FindObjects([](dr::GameObject* g) {
           auto* tip = g->GetComponent<CZTips>();
           return tip && tip->info.text == HartBuild::kWarning;
         }))
      n += go->GetComponent<CZTips>()->raised;
    return n;
  }
  /// Texts of the life pop-ups over the base, oldest first.
  std::vector<std::string> PopUps() const {
    std::vector<std::string> out;
    for (dr::GameObject* go : dr::Engine::Get().FindObjects([](dr::GameObject* g) {
           return g->GetComponent<GetOre>() && g->transform()->position().x < 5;
         }))
      if (GetOre* label = go->GetComponent<GetOre>(); label->count)
        out.push_back(label->count->text());
    return out;
  }
  double& BaseLife() { return pc->data.hartLife; }

  HartBuild* base = nullptr;
  std::chrono::system_clock::time_point now;
};
