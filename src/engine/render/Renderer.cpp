/*
 * Joins and leaves the RenderSystem's list as the component is enabled and disabled; registered_
 * turns repeated calls into no-ops.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace dr {

void Renderer::SetSortingLayerName(const std::string& name) {
  int id = SortingLayers::Id(name);
  if (id < 0) {
    DR_LOG_WARN("unknown sorting layer '{}'", name);
    return;
  }
  sortingLayer = id;
}

void Renderer::OnEnable() {
  if (registered_) return;
  RenderSystem::Get().AddRenderer(this);
  registered_ = true;
}

void Renderer::OnDisable() {
  if (!registered_) return;
  RenderSystem::Get().RemoveRenderer(this);
  registered_ = false;
  visible_ = false;
}

// Covers destruction while still enabled; after a disable it does nothing.
void Renderer::OnDestroy() { Renderer::OnDisable(); }

}  // namespace dr
