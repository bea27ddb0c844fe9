#pragma once
// A small world: the ore catalogue from content, a world manager with its
// three tile layers, a save folder in a temporary directory, and a watched
// object the tests move around.
#include <gtest/gtest.h>

#include <memory>

#include "../engine/io/TempFolder.h"
#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "common/SaveService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLayer.h"
#include "support/SourcePaths.h"
#include "world/MapManger.h"
#include "world/OreData.h"

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    dr::Random::Seed(1234);
    // The save path is set up from the data folder, so this has to come before Init.
    dr::FileSystem::SetDataFolder(folder.Path());
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    dr::Log::StartCapture();
    BuildWorld();
  }
  void TearDown() override {
    // Workers may still be writing band files; they must finish before the world is reset and the
    // temporary folder goes away with the fixture.
    Loom::WaitForWorkers();
    dr::Log::StopCapture();
    dr::Engine::Get().Reset();
  }

  void BuildWorld() {
    dr::Engine::ConstructionScope scope;
    // The game scene's save service: focus loss and the other save points save.
    dr::GameObject::Create("SaveService")->AddComponent<SaveService>();
    auto* oreObject = dr::GameObject::Create("OreData");
    ores = oreObject->AddComponent<OreData>();
    ores->ores = OreData::LoadCatalogue(dr::test::ContentFile("world/ores.json"));
    auto* root = dr::GameObject::Create("World");
    auto* mapObject = dr::GameObject::Create("MapManger", root->transform());
    map = mapObject->AddComponent<MapManger>();
    map->tilemap =
        dr::GameObject::Create("Terrain", root->transform())->AddComponent<dr::TileLayer>();
    map->tilemap->SetCellSize({0.5f, 0.5f});
    map->oreTilemap =
        dr::GameObject::Create("Ore", root->transform())->AddComponent<dr::TileLayer>();
    map->xiaoTilemap =
        dr::GameObject::Create("Cracks", root->transform())->AddComponent<dr::TileLayer>();
    map->landRuleTiles = {&ground};
    map->xiaoTiles = {&crackLight, &crackMedium, &crackHeavy};
    watched = dr::GameObject::Create("Vehicle");
    watched->transform()->SetPosition({20, 1, 0});
    map->AddWatched(watched);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) dr::Engine::Get().Frame(0.02);
  }
  // Runs steps until the workers are idle and their results installed and drawn.
  void Settle(int steps = 12) {
    // A finished result needs a frame to be installed, and that frame may start new work, so
    // waiting and stepping alternate. The default 12 steps afterwards cover a band's ten rows.
    for (int i = 0; i < 4; ++i) {
      Loom::WaitForWorkers();
      Steps(1);
    }
    Steps(steps);
  }
  void MoveTo(float y) { watched->transform()->SetPosition({20, y, 0}); }
  bool GroundPainted(int x, int y) const { return map->tilemap->HasTile({2 * x, 2 * y}); }

  dr::test::TempFolder folder;
  OreData* ores = nullptr;
  MapManger* map = nullptr;
  dr::GameObject* watched = nullptr;
  dr::Tile ground, crackLight, crackMedium, crackHeavy;
};
