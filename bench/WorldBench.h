// The streamed world as the world and save benchmarks set it up: a fresh data
// folder, the ore catalogue, the world with its three tile layers and a
// watched object the bands stream around, and optionally the save service,
// made first as the game scene makes it.
#pragma once

#include <filesystem>
#include <string>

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

namespace dr::bench {

struct WorldBench {
  MapManger* map = nullptr;
  SaveService* service = nullptr;  ///< only when asked for
  GameObject* watched = nullptr;
  Tile ground;
  std::string folder;

  /// `name` names the data folder under the temporary folder.
  explicit WorldBench(const std::string& name, bool withSaveService = false) {
    Log::SetConsoleLevel(spdlog::level::warn);
    Engine::Get().Reset();
    Random::Seed(7);
    folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    FileSystem::SetDataFolder(folder);
    JsonUtil::instance().Init();
    FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    Engine::ConstructionScope scope;
    if (withSaveService) service = GameObject::Create("SaveService")->AddComponent<SaveService>();
    auto* ores = GameObject::Create("OreData")->AddComponent<OreData>();
    ores->ores = OreData::LoadCatalogue(test::ContentFile("world/ores.json"));
    map = GameObject::Create("MapManger")->AddComponent<MapManger>();
    map->tilemap = GameObject::Create("Terrain")->AddComponent<TileLayer>();
    map->tilemap->SetCellSize({0.5f, 0.5f});
    map->oreTilemap = GameObject::Create("Ore")->AddComponent<TileLayer>();
    map->xiaoTilemap = GameObject::Create("Cracks")->AddComponent<TileLayer>();
    map->landRuleTiles = {&ground};
    watched = GameObject::Create("Vehicle");
    map->AddWatched(watched);
    // Hazard cells become objects; plain ones are enough for the costs here.
    Template::Register("BenchHazard", [](GameObject&) {});
    map->ryan = map->skuai = Template("BenchHazard");
  }
  ~WorldBench() {
    Loom::WaitForWorkers();
    Engine::Get().Reset();
    std::filesystem::remove_all(folder);
  }
  WorldBench(const WorldBench&) = delete;
  WorldBench& operator=(const WorldBench&) = delete;
};

}  // namespace dr::bench
