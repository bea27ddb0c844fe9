/*
 * Keeps a process-wide table of scene builders by name and turns load requests into end-of-frame
 * replacements by the engine. A direct load asks for the replacement at once, while a background
 * load queues an operation that the loader system looks at in BeginFrame. Both check that the name
 * exists first, then meet in Replace.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dr {
namespace {

struct Builders {
  SceneManager::Builder atOnce;
  SceneManager::PartsBuilder inParts;
};

std::map<std::string, Builders>& Registry() {
  static std::map<std::string, Builders> builders;
  return builders;
}

// Callers check Exists first, because operator[] would add an empty entry for an unknown name.
void Replace(const std::string& name, std::function<void()> done = {}) {
  const Builders& b = Registry()[name];
  if (b.inParts)
    Engine::Get().ReplaceSceneInPartsAtEndOfFrame(name, b.inParts, std::move(done));
  else
    Engine::Get().ReplaceSceneAtEndOfFrame(name, b.atOnce, std::move(done));
}

// Advances background loads once per frame. Building a scene touches objects,
// so it happens on the main loop at activation; the background part is the
// wait before it, which a real asset load would fill.
class SceneLoader : public EngineSystem {
 public:
  std::vector<std::shared_ptr<AsyncOperation>> ops;

  void BeginFrame() override {
    for (auto it = ops.begin(); it != ops.end();) {
      AsyncOperation& op = **it;
      // With activation allowed, an operation goes from 0 to 0.9 and asks for its replacement in
      // the same pass.
      if (op.progress < 0.9f) op.progress = 0.9f;
      if (op.allowSceneActivation) {
        // This copy keeps the operation alive for the callback after the erase below drops the
        // queue's reference.
        auto keep = *it;
        Replace(op.sceneName, [keep] {
          keep->progress = 1.f;
          keep->isDone = true;
        });
        it = ops.erase(it);
      } else {
        ++it;
      }
    }
  }
  void SceneUnloading() override {}
  void EngineReset() override { ops.clear(); }
  int Order() const override { return -100; }
};

SceneLoader& Loader() {
  static SceneLoader loader;
  Engine::Get().AddSystem(&loader);
  return loader;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder build) {
  // Registering a name again replaces both builders, so at most one is set.
  Registry()[name] = {std::move(build), nullptr};
}

void SceneManager::RegisterInParts(const std::string& name, PartsBuilder build) {
  Registry()[name] = {nullptr, std::move(build)};
}

bool SceneManager::Exists(const std::string& name) { return Registry().count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    DR_LOG_ERROR("unknown scene '{}'", name);
    return false;
  }
  Replace(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Exists(name)) {
    DR_LOG_ERROR("unknown scene '{}'", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  Loader().ops.push_back(op);
  return op;
}

Scene& SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

}  // namespace dr
