#include "scenes/GameScenes.h"

#include "common/Loom.h"
#include "data/AllCarComp.h"
#include "economy/EconomyArt.h"
#include "economy/doors/DoorPanel.h"
#include "economy/doors/DoorSlotAssets.h"
#include "economy/items/AllSp.h"
#include "engine/core/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/script/PadCommand.h"
#include "engine/script/Spawnables.h"
#include "flow/GameManagerWidgets.h"
#include "flow/LoadScenes.h"
#include "hud/HudArt.h"
#include "hud/MessageTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneBuilds.h"
#include "scenes/GameSceneDanger.h"
#include "scenes/GameSceneMonsters.h"
#include "scenes/GameSceneWorld.h"
#include "scenes/GameScriptCommands.h"
#include "scenes/LoginScene.h"
#include "scenes/SceneArt.h"
#include "tasks/Task.h"
#include "vehicle/VehicleFactory.h"
#include "vehicle/VehicleTuning.h"
#include "world/WorldArt.h"

std::string RegisterGameScenes() {
  dr::SceneManager::RegisterInParts(GameScene::kName, GameScene::Build);
  LoginScene::Register();
  dr::PadCommand::Install();  // `pad NAME STATE`
  dr::Spawnables::Install();  // `spawn NAME X Y` and the dump key `templates`
  GameScriptCommands::Register();
  return LoginScene::kName;
}

void PrepareGameContent() {
  const auto components = AllCarComp::LoadCatalogue(dr::Content::Path("economy/components.json"));
  AllSp::LoadCatalogue(dr::Content::Path("economy/shop_items.json"));  // bad content stops here
  const VehicleTuning tuning = VehicleTuning::Load(dr::Content::Path("vehicle/tuning.json"));
  GameScene::cameraSettings = CameraSettings::Load(dr::Content::Path("view/camera.json"));
  Task::LoadChain(dr::Content::Path("tasks/tasks.json"));         // bad content stops here too
  DoorSlotAssets::Load(dr::Content::Path("economy/doors.json"));  // and here
  // Art first: the atlas is built right after this (the title's Paint brings
  // the dialogs' art too).
  WorldArt::Paint();
  SceneArt::Paint();
  GameSceneDanger::PaintArt();
  HudArt::Paint();
  EconomyArt::Paint();
  GameManagerWidgets::PaintArt();
  DoorPanel::PaintArt();
  VehicleFactory::PaintArt(components);
  LoginScene::Paint();
  // Templates the scenes instantiate.
  GameSceneWorld::RegisterTemplates();
  MessageTemplates::Register();
  LoadScenes::RegisterTemplate();
  GameSceneDanger::RegisterTemplates();
  DoorPanel::RegisterTemplates();
  VehicleFactory::RegisterTemplates(components, tuning);
  AllCarComp::RegisterVisualTemplates(components);
  GameSceneMonsters::RegisterContent();
  // Structures last: their nests name the monster templates.
  GameSceneBuilds::Prepare(dr::Content::Path("world/builds.json"));
  GameSceneBuilds::RegisterTemplates();
}

void ShutdownGame() { Loom::WaitForWorkers(); }
