#include "scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "hud/MessageArt.h"
#include "hud/MessageTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneWorld.h"
#include "scenes/LoginScene.h"
#include "scenes/SceneArt.h"
#include "world/WorldArt.h"

std::string RegisterGameScenes() {
  // Art is painted before the atlas is built at start-up.
  WorldArt::Paint();
  SceneArt::Paint();
  MessageArt::Paint();
  GameSceneWorld::RegisterTemplates();
  MessageTemplates::Register();
  dr::SceneManager::Register(GameScene::kName, GameScene::Build);
  LoginScene::Register();
  if (dr::SceneManager::Exists("LoginScene")) return "LoginScene";
  return GameScene::kName;
}
