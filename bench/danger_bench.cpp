// The dangers' costs on the main loop: one bomb's blast (the step it goes off
// in), and a band created with a structure in it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/io/FileSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLayer.h"
#include "monsters/BoomR.h"
#include "monsters/MonsterCatalogue.h"
#include "monsters/MonsterFactory.h"
#include "monsters/Zhadan.h"
#include "scenes/GameSceneBuilds.h"
#include "scenes/GameSceneDanger.h"
#include "support/SourcePaths.h"
#include "world/MapManger.h"
#include "world/OreData.h"

namespace {

struct DangerWorld {
  MapManger* map = nullptr;
  dr::GameObject* watched = nullptr;
  dr::Tile ground, crack;
  std::string folder;

  DangerWorld() {
    dr::Log::SetConsoleLevel(spdlog::level::warn);
    dr::Engine::Get().Reset();
    dr::Random::Seed(7);
    dr::PhysicsLayers::LoadFile(dr::test::ContentFile("physics/layers.json"));
    folder = std::filesystem::temp_directory_path() / "deeprig-danger-bench";
    std::filesystem::remove_all(folder);
    dr::FileSystem::SetDataFolder(folder);
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    GameSceneDanger::RegisterTemplates();
    dr::Engine::ConstructionScope scope;
    auto* ores = dr::GameObject::Create("OreData")->AddComponent<OreData>();
    ores->ores = OreData::LoadCatalogue(dr::test::ContentFile("world/ores.json"));
    map = dr::GameObject::Create("MapManger")->AddComponent<MapManger>();
    map->tilemap = dr::GameObject::Create("Terrain")->AddComponent<dr::TileLayer>();
    map->tilemap->SetCellSize({0.5f, 0.5f});
    map->oreTilemap = dr::GameObject::Create("Ore")->AddComponent<dr::TileLayer>();
    map->xiaoTilemap = dr::GameObject::Create("Cracks")->AddComponent<dr::TileLayer>();
    map->landRuleTiles = {&ground};
    map->xiaoTiles = {&crack, &crack, &crack};
    GameSceneDanger::Connect(*map);
    watched = dr::GameObject::Create("Vehicle");
    watched->transform()->SetPosition({20, -5, 0});
    map->AddWatched(watched);
  }
  ~DangerWorld() {
    Loom::WaitForWorkers();
    dr::Engine::Get().Reset();
    std::filesystem::remove_all(folder);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) dr::Engine::Get().Frame(0.02);
  }
};

// The step a C4 charge goes off in: 21 cells, each with its effect, its tile
// damage and the vehicle check. The cells are made whole again between runs.
void BM_OneExplosion(benchmark::State& state) {
  DangerWorld w;
  w.Frames(30);
  dr::GameObject* bombObject = dr::GameObject::Create("Bomb");
  auto* bomb = bombObject->AddComponent<Zhadan>();
  bomb->boomType = Zhadan::BoomType::C4;
  const dr::Vector3Int at{20, -15, 0};
  for (auto _ : state) {
    for (dr::Vector2Int d : Zhadan::Pattern(bomb->boomType))
      bomb->Boom({at.x + d.x, at.y + d.y, 0});
    state.PauseTiming();
    for (dr::GameObject* fx : dr::Engine::Get().FindObjects(
             [](dr::GameObject* go) { return go->GetComponent<BoomR>() != nullptr; }))
      dr::Object::DestroyImmediate(fx);
    bomb->masters->clear();
    for (dr::Vector2Int d : Zhadan::Pattern(bomb->boomType)) {
      const dr::Vector3Int cell{at.x + d.x, at.y + d.y, 0};
      if (ItemAssets* r = w.map->FindTileData(cell)) {
        r->oreId = 0;
        r->life = 800;  // every cell breaks: the dearest case (clearing, uncovering)
        w.map->SetTile(cell, r, true);
      }
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OneExplosion)->Unit(benchmark::kMicrosecond);

// Creating band 42 with its 40-wide fortress, as the streaming step does it:
// 400 records, the structure step, and the first row drawn at once, whose
// anchor cell builds the structure object (its two tile layers, collider,
// nests and spikes). The band is dropped again between runs.
void BM_CreateBandWithStructure(benchmark::State& state) {
  DangerWorld w;
  MonsterFactory::Register(MonsterCatalogue::Load(dr::test::ContentFile("monsters/monsters.json")));
  GameSceneBuilds::Prepare(dr::test::ContentFile("world/builds.json"));
  GameSceneBuilds::RegisterTemplates();
  GameSceneBuilds::Connect(*w.map);
  w.Frames(5);
  for (auto _ : state) {
    w.map->LoadOrCreateMap({42});
    state.PauseTiming();
    w.map->RemoveMapItemAssets({1});
    Loom::WaitForWorkers();
    std::filesystem::remove(JsonUtil::instance().JsonPath("Maps_mapto42"));
    w.Frames(12);
    state.ResumeTiming();
  }
  state.counters["structures"] = static_cast<double>(w.map->buildData.masterBuilds.size());
}
BENCHMARK(BM_CreateBandWithStructure)->Unit(benchmark::kMicrosecond);

}  // namespace
