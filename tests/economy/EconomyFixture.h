#pragma once
// A small component catalogue (the five new-game components and a few to
// buy) registered as the scene's AllCarComp, and a new player record
// prepared against it.
#include <gtest/gtest.h>

#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

class EconomyFixture : public ::testing::Test {
 protected:
  using Days = CarCompAssets::Days;
  void SetUp() override {
    dr::Engine::Get().Reset();
    catalogue = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
    catalogue->carCompAssets = {
        Comp(13, "head_basic", Days::Head, 200), Comp(6, "fly_basic", Days::Fly, 200),
        Comp(18, "tail_basic", Days::Tail, 200), Comp(1, "body_basic", Days::Body, 200),
        Comp(9, "foot_basic", Days::Foot, 200),  Comp(14, "head_alloy", Days::Head, 10),
        Comp(30, "free_gift", Days::AllComp, 0), Comp(15, "head_diamond", Days::Head, 100),
    };
    catalogue->carCompAssets[5].atk = 1;
    data.Init();
  }
  void TearDown() override { dr::Engine::Get().Reset(); }

  static CarCompAssets Comp(int id, const std::string& name, Days type, int coin) {
    CarCompAssets r;
    r.id = id;
    r.title = name;
    r.carName = name;
    r.type = type;
    r.coin = coin;
    return r;
  }
  const CarCompAssets& Get(int id) const { return *catalogue->GetCarComp(id); }

  AllCarComp* catalogue = nullptr;
  PlayerData data;
};
