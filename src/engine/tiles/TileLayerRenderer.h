#pragma once
/// Draws the TileLayer on the same object. Only the cells inside the camera's
/// view are visited (through the layer's chunks, so empty regions cost
/// nothing), each tile's sprite stretched over its cell and turned about the
/// cell's centre by the cell's rotation plus its look's; rule-tile looks come
/// from the layer's per-cell cache, recomputed only after a neighbour changed.
/// Everything goes through the shared sprite batch: one draw call per run of
/// one texture (one for the whole layer with the atlas).
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace dr {

class TileLayer;

class TileLayerRenderer : public Renderer {
 public:
  /// Multiplied with the layer's colour.
  Color color = Color::White();

  Rect WorldBounds() const override;
  void Draw(RenderContext& ctx) override;

  /// Quads queued by the last Draw (for tests and figures).
  int lastQuadCount() const { return lastQuads_; }

 private:
  TileLayer* Layer() const;
  mutable Ref<TileLayer> layer_;
  int lastQuads_ = 0;
};

}  // namespace dr
