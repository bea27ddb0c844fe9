#include "scenes/GameScenes.h"

#include "engine/core/SceneManager.h"

std::string RegisterGameScenes() {
  // The title and game scenes register here as they are assembled.
  return dr::SceneManager::Exists("LoginScene") ? "LoginScene" : std::string();
}
