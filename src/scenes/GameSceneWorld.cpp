/*
 * Creates the grid of the streamed world: the ore catalogue, the map with its terrain, ore and
 * crack layers, and the fixed surface row. Build works in dependency order: ores and map must
 * exist before the strata are fitted to them, and the ground tile is linked to the surface row
 * last. Tiles are held in static storage because layers and map are given their addresses. The
 * pickup template is registered apart, under the name Build gives to OreData.
 */
#include "scenes/GameSceneWorld.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileCollider.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "world/MapManger.h"
#include "world/OreController.h"
#include "world/OreData.h"

namespace {

// Draws only; a layer that must also collide goes through MakeSolid afterwards.
dr::TileLayer* MakeLayer(const char* name, dr::Transform* parent, dr::Vector2 cellSize,
                         const char* sorting, int order) {
  auto* go = dr::GameObject::Create(name, parent);
  auto* layer = go->AddComponent<dr::TileLayer>();
  layer->SetCellSize(cellSize);
  auto* renderer = go->AddComponent<dr::TileLayerRenderer>();
  renderer->SetSortingLayerName(sorting);
  renderer->sortingOrder = order;
  return layer;
}

// The ground's collider: what the vehicle stands on and the drill ray hits.
void MakeSolid(dr::TileLayer* layer) {
  dr::GameObject* go = layer->gameObject();
  go->tag = "Ground";
  go->layer = dr::PhysicsLayers::NameToLayer("Ground");
  go->AddComponent<dr::TileCollider>();
}

void PickupTemplate(dr::GameObject& root) {
  root.layer = dr::PhysicsLayers::NameToLayer("Ore");
  auto* sprite = root.AddComponent<dr::SpriteRenderer>();
  sprite->SetSortingLayerName("Ore");
  sprite->sortingOrder = 5;
  auto* body = root.AddComponent<dr::Rigidbody2D>();
  body->SetGravityScale(1.5f);
  body->SetFreezeRotation(true);
  auto* shape = root.AddComponent<dr::CircleCollider2D>();
  shape->SetRadius(0.3f);
  root.AddComponent<OreController>();
}

}  // namespace

WorldArt::Tiles& GameSceneWorld::Tiles() {
  static std::unique_ptr<WorldArt::Tiles> tiles = WorldArt::MakeTiles();
  return *tiles;
}

void GameSceneWorld::RegisterTemplates() { dr::Template::Register("OrePickup", PickupTemplate); }

GameSceneWorld GameSceneWorld::Build() {
  GameSceneWorld w;
  WorldArt::Tiles& tiles = Tiles();
  w.root = dr::GameObject::Create("Grid");

  auto* ores = dr::GameObject::Create("OreData", w.root->transform())->AddComponent<OreData>();
  // Loaded before the strata are set up below, which depend on the number of ores.
  ores->ores = OreData::LoadCatalogue(dr::Content::Path("world/ores.json"));
  ores->OreTemplate = dr::Template("OrePickup");

  w.map = dr::GameObject::Create("MapManger", w.root->transform())->AddComponent<MapManger>();
  // Terrain cells are half a unit, so four of them cover one cell of the ore and crack layers; the
  // rising order draws cracks over ore and ore over ground.
  w.map->tilemap = MakeLayer("Terrain", w.root->transform(), {0.5f, 0.5f}, "Ground", 0);
  MakeSolid(w.map->tilemap);
  w.map->oreTilemap = MakeLayer("OreTiles", w.root->transform(), {1, 1}, "Ground", 1);
  w.map->xiaoTilemap = MakeLayer("Cracks", w.root->transform(), {1, 1}, "Ground", 2);
  // The strata show where the generation changes what the ground holds.
  WorldArt::FollowGeneration(tiles.ground,
                             {static_cast<int>(ores->ores.size()), w.map->max, w.map->overSpace,
                              w.map->hazardDepth, w.map->deepLifeDepth, w.map->groupRow});
  w.map->landRuleTiles = {&tiles.ground};
  w.map->xiaoTiles = {&tiles.cracks[0], &tiles.cracks[1], &tiles.cracks[2]};

  // The surface row under the base: its own layer, never opened by the drill.
  w.land = MakeLayer("Land", w.root->transform(), {1, 1}, "Ground", 3);
  MakeSolid(w.land);
  // Static, because the layer is given its address and lives on after Build returns.
  static dr::Tile landTile;
  landTile.sprite = dr::SpriteAtlas::Get("land_top");
  // Both ends are included. Row -1 fills y from -1 to 0, so the surface the rig stands on is y =
  // 0.
  for (int x = kLandFrom; x <= kLandTo; ++x) w.land->SetTile({x, -1}, &landTile);
  w.map->Land = w.land;
  tiles.ground.alsoSolid = w.land;
  return w;
}
