#include "scenes/GameScene.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "economy/AllCarComp.h"
#include "flow/AudioManager.h"
#include "hud/MessageTemplates.h"
#include "scenes/GameSceneWorld.h"
#include "world/MapManger.h"

namespace {

dr::SpriteRenderer* Scenery(const char* name, const char* sprite, dr::Vector3 at, dr::Vector3 scale, int order) {
  auto* go = dr::GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->localScale = scale;
  auto* r = go->AddComponent<dr::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSortingLayerName("Background");
  r->sortingOrder = order;
  return r;
}

void BuildSky() {
  Scenery("Sky", "sky", {20, 0, 0}, {240, 5, 1}, 0);
  for (int i = -3; i < 14; ++i) Scenery("Hills", "hills", {i * 4.f, 0, 0}, {1, 1, 1}, 1);
}

// Scene-wide services: sound, the component catalogue, tips and dialogs.
void BuildServices() {
  dr::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  auto* comps = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
  comps->carCompAssets = AllCarComp::LoadCatalogue(dr::Content::Path("economy/components.json"));
  AllCarComp::RegisterVisualTemplates(comps->carCompAssets);
  MessageTemplates::CreateOverlay();
}

}  // namespace

void GameScene::Build(dr::Scene&) {
  dr::PhysicsLayers::LoadFile(dr::Content::Path("physics/layers.json"));
  BuildServices();
  auto* camera = dr::GameObject::Create("Main Camera")->AddComponent<dr::Camera>();
  camera->orthographicSize = 6.f;
  camera->backgroundColor = dr::Color::Rgba8(14, 10, 10);
  camera->transform()->SetPosition({20, 0, -10});
  BuildSky();
  GameSceneWorld world = GameSceneWorld::Build();
  // Until the vehicle is placed here, the camera keeps the world around it.
  world.map->AddWatched(camera->gameObject());
}
