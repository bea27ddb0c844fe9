/*
 * Finds the context through a component's object and scene, or through the active scene, and ends
 * the program when a required service is absent.
 */
#include "common/SceneContext.h"

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

SceneContext& SceneContext::Of(const dr::Component& component) {
  // An object outside any scene gets the active scene's context.
  dr::Scene* scene = component.gameObject() ? component.gameObject()->scene() : nullptr;
  return scene ? Of(*scene) : Active();
}

SceneContext& SceneContext::Of(dr::Scene& scene) { return scene.Context<SceneContext>(); }

SceneContext& SceneContext::Active() { return Of(dr::SceneManager::GetActiveScene()); }

void SceneContext::Missing(const char* what) {
  DR_LOG_ERROR("the scene has no {}: its assembly left it out", what);
  // abort runs no destructors, so the message is flushed by hand first.
  dr::Log::Get().flush();
  std::abort();
}
