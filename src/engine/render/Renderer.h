#pragma once
/// Base of every component the world cameras draw (sprites, tile layers,
/// particle emitters). While active and enabled it is on the RenderSystem's
/// list; each camera sorts what it sees by sorting layer, then sorting order
/// (higher on top; equal keys keep the order they were enabled in), and skips
/// renderers whose WorldBounds() lie outside its view.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"

namespace dr {

class RenderContext;

class Renderer : public Behaviour {
 public:
  int sortingLayer = SortingLayers::kDefault;  ///< a SortingLayers id
  int sortingOrder = 0;

  /// Sets the layer by name; an unknown name logs and keeps the current layer.
  void SetSortingLayerName(const std::string& name);
  const std::string& SortingLayerName() const { return SortingLayers::Name(sortingLayer); }

  /// The world-space box the renderer covers, for culling.
  virtual Rect WorldBounds() const = 0;
  /// Adds its quads to ctx's batch (or draws directly after flushing it).
  virtual void Draw(RenderContext& ctx) = 0;

  /// Drawn by some camera in the last frame.
  bool isVisible() const { return visible_; }

  // Registration with the RenderSystem; final so no subclass forgets it.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  /// Non-zero while a camera culls and then draws: nothing moves in between,
  /// so what WorldBounds() worked out in a pass may serve Draw() in the same
  /// pass. A new number for every camera and frame; 0 outside them.
  static uint64_t CameraPass() { return cameraPass_; }

 private:
  friend class RenderSystem;
  static inline uint64_t cameraPass_ = 0;
  bool visible_ = false;
  bool registered_ = false;
  uint64_t sequence_ = 0;  ///< enable order, the last tie-breaker
};

}  // namespace dr
