#include "scenes/GameScene.h"

#include <cmath>

#include "common/AudioManager.h"
#include "common/GameSettings.h"
#include "common/JsonUtil.h"
#include "common/SaveService.h"
#include "data/AllCarComp.h"
#include "economy/doors/DoorPanel.h"
#include "economy/items/SpBagPanel.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/FileSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TiledSpriteRenderer.h"
#include "engine/tiles/TileLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/GameManagerWidgets.h"
#include "flow/Menu.h"
#include "flow/MenuKey.h"
#include "hud/HudFit.h"
#include "hud/HudTemplates.h"
#include "hud/MessageTemplates.h"
#include "hud/TipLane.h"
#include "hud/UIManager.h"
#include "scenes/GameSceneBuilds.h"
#include "scenes/GameSceneDanger.h"
#include "scenes/GameSceneMonsters.h"
#include "scenes/GameSceneWorld.h"
#include "scenes/SceneWiring.h"
#include "scenes/SurfaceBase.h"
#include "tasks/TaskPanel.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/GamepadControls.h"
#include "vehicle/GetOre.h"
#include "vehicle/GroundBackground.h"
#include "vehicle/KeyboardDrill.h"
#include "vehicle/PlayerController.h"
#include "vehicle/SkyView.h"
#include "vehicle/UpdateCamera.h"
#include "vehicle/VehicleFactory.h"
#include "world/MapManger.h"

namespace {

struct Cameras {
  dr::Camera* main = nullptr;
  dr::Camera* backdrop = nullptr;
};

// The main camera draws the world; the backdrop camera, riding on it, draws
// the sky and the wall behind the tunnels.
Cameras BuildCameras() {
  Cameras c;
  const CameraSettings& settings = GameScene::cameraSettings;
  // UpdateCamera keeps this box 10 rows under the rig's row: the world keeps
  // its bands drawn from there to 10 rows over the rig, and the camera keeps
  // inside it.
  auto* box = dr::GameObject::Create("CameraRig");
  box->transform()->SetPosition({20, -9, 0});
  box->AddComponent<UpdateCamera>();
  auto* mainObject = dr::GameObject::Create("Main Camera");
  mainObject->transform()->SetPosition({20, 1, -10});
  c.main = mainObject->AddComponent<dr::Camera>();
  c.main->orthographicSize = settings.HalfHeight();
  c.main->clearBackground = false;
  c.main->depth = 0;
  c.main->cullingMask = ~dr::SortingLayers::Mask("Background");
  auto* follow = mainObject->AddComponent<CameraFollow>();
  follow->settings = settings;
  follow->box = box;

  auto* bgObject = dr::GameObject::Create("BGCamera", mainObject->transform());
  c.backdrop = bgObject->AddComponent<dr::Camera>();
  c.backdrop->orthographicSize = settings.HalfHeight();
  c.backdrop->depth = -1;
  c.backdrop->backgroundColor = dr::Color::Rgba8(14, 10, 10);
  c.backdrop->cullingMask = dr::SortingLayers::Mask("Background");
  return c;
}

void BuildBackdrop(const Cameras& cams, const GameSceneWorld& world) {
  // The sky hangs over the surface: underground it is out of view and costs nothing.
  auto* sky = dr::GameObject::Create("Sky");
  sky->transform()->SetPosition({20, -1, 0});
  sky->transform()->localScale = {240, 6, 1};
  auto* skyRenderer = sky->AddComponent<dr::SpriteRenderer>();
  skyRenderer->SetSprite("sky");
  skyRenderer->SetSortingLayerName("Background");
  skyRenderer->sortingOrder = 0;

  // The far horizon rides up as the rig climbs; clouds hang at their heights;
  // the marker points the way down to the base once the surface is out of view.
  auto* horizon = dr::GameObject::Create("Horizon");
  for (int i = -4; i < 16; ++i) {
    auto* range = dr::GameObject::Create("FarHills", horizon->transform());
    range->transform()->SetPosition({i * 4.f, 0, 0});
    auto* r = range->AddComponent<dr::SpriteRenderer>();
    r->SetSprite("far_hills");
    r->SetSortingLayerName("Background");
    r->sortingOrder = 0;
  }
  // The haze under the ranges, shown while they ride above the surface, so
  // they never float in the sky.
  auto* haze = dr::GameObject::Create("Haze", horizon->transform());
  haze->transform()->SetPosition({-16, 0, 0});
  haze->transform()->localScale = {4 * 80, 4 * 9, 1};
  auto* hazeRenderer = haze->AddComponent<dr::SpriteRenderer>();
  hazeRenderer->SetSprite("far_haze");
  hazeRenderer->SetSortingLayerName("Background");
  hazeRenderer->sortingOrder = 0;
  skyRenderer->sortingOrder = -1;
  for (int i = 0; i < 12; ++i) {
    auto* cloud = dr::GameObject::Create("Cloud");
    cloud->transform()->SetPosition({-6.f + i * 4.7f + (i % 3) * 1.3f, 5.f + (i * 7 % 17), 0});
    auto* r = cloud->AddComponent<dr::SpriteRenderer>();
    r->SetSprite("cloud");
    r->SetSortingLayerName("Background");
    r->sortingOrder = 1;
  }
  auto* marker = dr::GameObject::Create("BaseMarker");
  auto* markerRenderer = marker->AddComponent<dr::SpriteRenderer>();
  markerRenderer->SetSprite("base_marker");
  markerRenderer->SetSortingLayerName("Effects");
  marker->transform()->localScale = {1.3f, 1.3f, 1};
  marker->SetActive(false);
  auto* view = horizon->AddComponent<SkyView>();
  view->horizon = horizon;
  view->marker = marker;
  view->haze = haze;
  view->baseX = GameSceneMonsters::kCoreX;

  for (int i = -3; i < 14; ++i) {
    auto* hill = dr::GameObject::Create("Hills");
    hill->transform()->SetPosition({i * 4.f, 0, 0});
    auto* r = hill->AddComponent<dr::SpriteRenderer>();
    r->SetSprite("hills");
    r->SetSortingLayerName("Background");
    r->sortingOrder = 1;
  }

  // The wall behind dug tunnels: follows the camera, its top never above the
  // surface line. It shows only through cells that are not all ground: its
  // repeats sit on the world's cells, each the wall of its stratum with the
  // shadow of the ground beside it (TunnelWall).
  auto* wall = dr::GameObject::Create("GroundBackground");
  auto* tiled = wall->AddComponent<dr::TiledSpriteRenderer>();
  TunnelWall& tunnel = GameSceneWorld::Tiles().wall;
  tunnel.terrain = world.map->tilemap;
  tunnel.Attach(*tiled);
  tiled->size = {60, 2 * GameScene::cameraSettings.HalfHeight() + 4};
  tiled->pivot = {0.5f, 0.5f};
  tiled->SetSortingLayerName("Background");
  tiled->sortingOrder = 2;
  auto* follow = wall->AddComponent<GroundBackground>();
  follow->BGCamera = cams.backdrop->gameObject();
  // Its centre follows the camera but stays half its height under the
  // surface, so its top edge never rises above the ground line.
  follow->top = -tiled->size.y / 2;
  follow->followView = true;  // a taller view in a window taller than wide
}

// Scene-wide services: sound, the component catalogue, tips and dialogs.
UIManager* BuildServices() {
  dr::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  auto* comps = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
  comps->carCompAssets = AllCarComp::LoadCatalogue(dr::Content::Path("economy/components.json"));
  return MessageTemplates::CreateOverlay();
}

// The floating labels' canvas: sized to the short side like the HUD, so a
// label stays as large beside a cell held upright as sideways.
dr::GameObject* BuildLabelCanvas(const char* name, int order) {
  auto* go = dr::GameObject::Create(name);
  dr::ui::RectTransform::Ensure(go);
  HudFit::Make(*go, GameScene::cameraSettings, false)->sortingOrder = order;
  return go;
}

// What one part of the build hands the next.
struct Parts {
  UIManager* ui = nullptr;
  Cameras cams;
  GameSceneWorld world;
  HudParts hud;
  PlayerController* player = nullptr;
  dr::GameObject* keys = nullptr;
  GameManager* gm = nullptr;
  GameManagerWidgets::Mounted widgets;
};

void BuildSaving(Parts& p) {
  dr::PhysicsLayers::LoadFile(dr::Content::Path("physics/layers.json"));
  // The title makes the save folder; a game started straight in this scene
  // (--scene) must not lose its saves for want of it.
  JsonUtil::instance().EnsureFolder();
  auto* saves = dr::GameObject::Create("SaveService")->AddComponent<SaveService>();
  saves->Configure(SaveService::LoadSettings(dr::Content::Path("save/save.json")));
  p.ui = BuildServices();
  // Tips keep out of the rig's lane, where the play goes on.
  TipLane::playLane = [](dr::Vector2 canvas) {
    return HudTemplates::RigLane(canvas, GameScene::cameraSettings);
  };
}

void BuildWorld(Parts& p) {
  p.cams = BuildCameras();
  p.world = GameSceneWorld::Build();
  GameSceneDanger::Connect(*p.world.map);
  GameSceneBuilds::Connect(*p.world.map);
  GameSceneDanger::RegisterDumpProviders();
}

void BuildBackdropPart(Parts& p) {
  BuildBackdrop(p.cams, p.world);
  BuildLabelCanvas(GetOre::kLayerName, 5);  // floating pickup and damage labels
}

void BuildHud(Parts& p) {
  p.hud = HudTemplates::CreateHud(nullptr, GameScene::cameraSettings);
  if (p.ui) HudTemplates::ConnectLabels(p.hud, *p.ui);
  SurfaceBase::Build(p.hud);
}

void BuildRig(Parts& p) {
  dr::GameObject* vehicle = dr::Instantiate(dr::Template(VehicleFactory::kTemplate), {20, 1, 0}, 0);
  p.player = vehicle ? vehicle->GetComponent<PlayerController>() : nullptr;
  p.world.map->AddWatched(vehicle);
  GameSceneMonsters::Build();
  p.keys = dr::GameObject::Create("KeyboardDrill");
  p.keys->AddComponent<KeyboardDrill>();
  p.keys->AddComponent<GamepadControls>();
}

void BuildServicesAndMenu(Parts& p) {
  auto* services = dr::GameObject::Create("GameManager");
  p.gm = services->AddComponent<GameManager>();
  GameManager::RegisterDumpProvider();
  GameSettings::RegisterDumpProvider();
  GameSettings::Apply();
  CameraFollow::RegisterDumpProviders();
  services->AddComponent<AdsManager>();
  p.widgets = GameManagerWidgets::Mount(*p.gm, p.hud.root->transform());
  if (Menu* menu = Menu::Mount(p.hud.root->transform(), false)) {
    SceneWiring::ConnectMenu(p.hud, *menu);
    p.keys->AddComponent<MenuKey>()->menu = menu;
  }
}

void BuildPanels(Parts& p) {
  TaskPanel::Mount(p.hud.root->transform(), Task::LoadChain(dr::Content::Path("tasks/tasks.json")));
  TaskPanel::RegisterDumpProvider();
  DoorPanel::Mount(*p.gm, p.hud.root->transform(),
                   DoorSlotAssets::Load(dr::Content::Path("economy/doors.json")));
  DoorPanel::RegisterDumpProvider();
  SpBagPanel::Mount(p.hud.root->transform());

  SceneWiring::ConnectVehicleServices();
  if (p.player) {
    p.player->gameOverPlane = p.widgets.gameOverPlane;
    HudTemplates::ConnectVehicle(p.hud, *p.player);
  }
}

}  // namespace

dr::SceneBuild GameScene::Build(dr::Scene& scene) {
  // The coroutine is a lambda's: clang 14 cannot compile a free function's
  // coroutine with both the undefined-behaviour checks and the fuzzers'
  // coverage (the ASan build instruments this library for the fuzzers).
  static constexpr auto kBuild = [](dr::Scene&) -> dr::SceneBuild {
    // Each part a piece of set-up work (a few tenths of a millisecond).
    using Part = void (*)(Parts&);
    static constexpr Part kParts[] = {BuildSaving, BuildWorld, BuildBackdropPart,
                                      BuildHud,    BuildRig,   BuildServicesAndMenu,
                                      BuildPanels};
    Parts parts;
    for (size_t i = 0; i < std::size(kParts); ++i) {
      if (i > 0) co_await dr::SceneBuild::Pause();
      kParts[i](parts);
    }
  };
  return kBuild(scene);
}
