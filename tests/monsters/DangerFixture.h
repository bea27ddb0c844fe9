#pragma once
// The vehicle in a small streamed world with the game's hazard and explosion
// templates, for the spikes, the loose blocks and the bombs.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "monsters/HazardCell.h"
#include "monsters/Zhadan.h"
#include "scenes/GameSceneDanger.h"
#include "vehicle/VehicleFixture.h"

class DangerFixture : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    GameSceneDanger::RegisterTemplates();
    // A bomb that stays where it is put (the game's own falls onto the floor).
    for (int kind = 0; kind < 2; ++kind)
      dr::Template::Register(kind == 0 ? "TestBomb" : "TestC4", [kind](dr::GameObject& root) {
        root.AddComponent<Zhadan>()->boomType =
            kind == 0 ? Zhadan::BoomType::ZhaDan : Zhadan::BoomType::C4;
      });
    BuildWorld();
    GameSceneDanger::Connect(*map);
  }
  void TearDown() override {
    VehicleFixture::TearDown();
    dr::Template::Unregister("TestBomb");
    dr::Template::Unregister("TestC4");
  }

  /// The vehicle standing on solid plain ground (rows -1 … -10 of band 1) at
  /// column `x`, with a lot of life so that every hit can be counted.
  void Stand(float x = 20.5f) {
    Spawn(false);
    Settle();
    Solid(0, 39, -10, -1);
    Place({x, 0.46f});
    Release();
    pc->data.life = 100000;
    Frames(10);
    ASSERT_TRUE(pc->isGroud);
  }
  dr::GameObject* Make(const char* name, dr::Vector2 at) {
    return dr::Instantiate(dr::Template(name), {at.x, at.y, 0}, 0);
  }
  /// Puts a hazard of the world into a cell the way drawing its band does.
  dr::GameObject* HazardIn(int x, int y, int oreId) {
    ItemAssets& rec = Cell(x, y);
    rec.oreId = oreId;
    rec.life = 1;
    map->SetTile({x, y, 0}, &rec, true);
    return rec.ryan.Get();
  }
  bool Watched(const dr::GameObject* object) const {
    for (const auto& w : map->MapLook)
      if (w.Get() == object) return true;
    return false;
  }
};
