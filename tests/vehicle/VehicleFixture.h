#pragma once
// The vehicle as the game scene builds it, on a flat static floor (top at
// y = 0) or, with BuildWorld(), in a small streamed world with tile
// colliders. A save folder in a temporary directory; tips and sounds are
// recorded; the opening fade is held until Release().
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../engine/io/TempFolder.h"
#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "common/SaveService.h"
#include "data/AllCarComp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/StateDump.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileCollider.h"
#include "engine/tiles/TileLayer.h"
#include "support/SourcePaths.h"
#include "vehicle/PlayerController.h"
#include "vehicle/VehicleFactory.h"
#include "vehicle/VehicleServices.h"
#include "vehicle/VehicleTuning.h"
#include "world/MapManger.h"
#include "world/OreController.h"
#include "world/OreData.h"

class VehicleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::Input::Reset();
    dr::Random::Seed(1234);
    dr::PhysicsLayers::LoadFile(dr::test::ContentFile("physics/layers.json"));
    dr::FileSystem::SetDataFolder(folder.Path());
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    dr::Log::StartCapture();
    VehicleServices::Reset();
    auto& s = VehicleServices::slots();
    s.tips = [this](const std::string& t) { tips.push_back(t); };
    s.waitTo = [this](VehicleServices::Step first, VehicleServices::Step second) {
      if (first) first();
      fadeEnd = std::move(second);
    };
    s.playCoin = [this] { sounds.push_back("coin"); };
    s.playBoom = [this] { sounds.push_back("boom"); };
    s.playAtkOre = [this] { sounds.push_back("drill"); };
    tuning = VehicleTuning::Load(dr::test::ContentFile("vehicle/tuning.json"));
    catalogue = AllCarComp::LoadCatalogue(dr::test::ContentFile("economy/components.json"));
    VehicleFactory::PaintArt(catalogue);
    VehicleFactory::RegisterTemplates(catalogue, tuning);
    RegisterPickup();
    dr::Engine::ConstructionScope scope;
    // The game scene's save service: focus loss and the other save points save.
    dr::GameObject::Create("SaveService")->AddComponent<SaveService>();
    dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>()->carCompAssets = catalogue;
    auto* oreObject = dr::GameObject::Create("OreData");
    ores = oreObject->AddComponent<OreData>();
    ores->ores = OreData::LoadCatalogue(dr::test::ContentFile("world/ores.json"));
    ores->OreTemplate = dr::Template("TestPickup");
  }
  void TearDown() override {
    Loom::WaitForWorkers();
    dr::Log::StopCapture();
    dr::Engine::Get().Reset();
    dr::Input::Reset();
    VehicleServices::Reset();
  }

  /// A fresh scene for the next case of a table.
  void Restart() {
    TearDown();
    tips.clear();
    sounds.clear();
    fadeEnd = nullptr;
    map = nullptr;
    SetUp();
  }

  static void RegisterPickup() {
    dr::Template::Register("TestPickup", [](dr::GameObject& root) {
      root.layer = dr::LayerMask::NameToLayer("Ore");
      root.AddComponent<dr::Rigidbody2D>()->SetFreezeRotation(true);
      root.AddComponent<dr::CircleCollider2D>()->SetRadius(0.2f);
      root.AddComponent<dr::SpriteRenderer>();
      root.AddComponent<OreController>();
    });
  }

  /// A static floor whose top is y = 0 (no world behind it).
  void Floor() {
    auto* floor = dr::GameObject::Create("Floor");
    floor->tag = "Ground";
    floor->layer = dr::LayerMask::NameToLayer("Ground");
    floor->transform()->SetPosition({20, -1, 0});
    floor->AddComponent<dr::BoxCollider2D>()->SetSize({40, 2});
  }

  /// Builds the vehicle, lets its (missing) record be read and applied, and
  /// ends the opening fade.
  PlayerController* Spawn(bool release = true) {
    vehicle = dr::GameObject::Create("Vehicle");
    pc = VehicleFactory::Build(*vehicle, tuning);
    if (map) map->AddWatched(vehicle);
    Apply();
    if (release) Release();
    return pc;
  }
  /// Runs the worker's read and the frame that applies it.
  void Apply() {
    Loom::WaitForWorkers();
    Frame();
    Loom::WaitForWorkers();
    Frame();
  }
  void Release() {
    if (fadeEnd) {
      auto step = std::move(fadeEnd);
      fadeEnd = nullptr;
      step();
    }
  }
  /// One frame with exactly one fixed step.
  void Frame() {
    dr::Input::NewFrame();
    dr::Engine::Get().Frame(0.02);
  }
  /// One frame in which `key` goes down (or up).
  void KeyFrame(dr::KeyCode key, bool down) {
    dr::Input::NewFrame();
    dr::Input::SetKey(key, down);
    dr::Engine::Get().Frame(0.02);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  /// Frames until `done` or `limit` frames; the frames taken.
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    int n = 0;
    while (n < limit && !done()) {
      Frame();
      ++n;
    }
    return n;
  }
  dr::Vector2 Pos() const { return pc->rBody->position(); }
  dr::Vector2 Vel() const { return pc->rBody->velocity(); }
  void Place(dr::Vector2 p) {
    pc->rBody->SetPosition(p);
    pc->rBody->SetVelocity({0, 0});
  }

  // --- the world ---
  void BuildWorld() {
    {
      dr::Engine::ConstructionScope scope;
      auto* root = dr::GameObject::Create("World");
      map = dr::GameObject::Create("MapManger", root->transform())->AddComponent<MapManger>();
      auto* terrain = dr::GameObject::Create("Terrain", root->transform());
      terrain->tag = "Ground";
      terrain->layer = dr::LayerMask::NameToLayer("Ground");
      map->tilemap = terrain->AddComponent<dr::TileLayer>();
      map->tilemap->SetCellSize({0.5f, 0.5f});
      terrain->AddComponent<dr::TileCollider>();
      map->oreTilemap =
          dr::GameObject::Create("Ore", root->transform())->AddComponent<dr::TileLayer>();
      map->xiaoTilemap =
          dr::GameObject::Create("Cracks", root->transform())->AddComponent<dr::TileLayer>();
      map->landRuleTiles = {&ground};
      map->xiaoTiles = {&crackLight, &crackMedium, &crackHeavy};
    }
  }
  /// Lets the bands around the vehicle be made and drawn.
  void Settle(int steps = 24) {
    for (int i = 0; i < 4; ++i) {
      Loom::WaitForWorkers();
      Frame();
    }
    Frames(steps);
  }
  /// Makes cells solid (plain ground, or ore `oreId`) with `life`, painted.
  void Solid(int x0, int x1, int y0, int y1, int oreId = 0, double life = 100) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) {
        ItemAssets& rec = map->GetTileData({x, y, 0});
        rec.oreId = oreId;
        rec.life = life;
        rec.angle = 0;
        map->SetTile({x, y, 0}, &rec, true);
      }
  }
  /// Empties cells.
  void Hollow(int x0, int x1, int y0, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) {
        ItemAssets& rec = map->GetTileData({x, y, 0});
        rec.life = 0;
        map->SetTile({x, y, 0}, nullptr, true);
      }
  }
  ItemAssets& Cell(int x, int y) { return map->GetTileData({x, y, 0}); }
  /// Live pickups in play (not parked by the pool).
  std::vector<dr::GameObject*> Pickups() {
    return dr::Engine::Get().FindObjects([](dr::GameObject* go) {
      return go->GetComponent<OreController>() && go->transform()->position().x < 90;
    });
  }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }

  dr::test::TempFolder folder;
  VehicleTuning tuning;
  std::vector<CarCompAssets> catalogue;
  OreData* ores = nullptr;
  MapManger* map = nullptr;
  dr::GameObject* vehicle = nullptr;
  PlayerController* pc = nullptr;
  std::vector<std::string> tips;
  std::vector<std::string> sounds;
  VehicleServices::Step fadeEnd;
  dr::Tile ground, crackLight, crackMedium, crackHeavy;
};
