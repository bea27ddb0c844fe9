#pragma once
/// Scenes registered by name and loaded in the background: an AsyncOperation's
/// progress climbs to 0.9 and stops there until allowSceneActivation is set;
/// then, at the end of that frame, the new scene replaces the active one (the
/// old scene's objects are destroyed) and progress reaches 1. A scene
/// registered in parts (RegisterInParts) is then set up over the next frames
/// (Engine.h, "set-up frames"); progress reaches 1 once it is.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneBuild.h"

namespace dr {

class Scene;

struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using PartsBuilder = std::function<SceneBuild(Scene&)>;
  static void Register(const std::string& name, Builder build);
  /// A scene whose build says where its parts end (SceneBuild): set up over
  /// a few frames, none of them long.
  static void RegisterInParts(const std::string& name, PartsBuilder build);
  static bool Exists(const std::string& name);
  /// Replaces the active scene at the end of this frame. False if unknown.
  static bool LoadScene(const std::string& name);
  /// Starts a background load; nullptr (and a log line) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene& GetActiveScene();
};

}  // namespace dr
