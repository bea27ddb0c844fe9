#include "engine/tiles/TileLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/tiles/TileLayer.h"

namespace dr {

namespace {
/// Nearest whole pixel, without a library call per edge (thousands per frame).
inline float SnapPixel(float v) {
  float shifted = v + 0.5f;
  int i = static_cast<int>(shifted);
  return static_cast<float>(i - (shifted < static_cast<float>(i)));
}
}  // namespace

TileLayer* TileLayerRenderer::Layer() const {
  if (!layer_) layer_ = GetComponent<TileLayer>();
  return layer_.Get();
}

Rect TileLayerRenderer::WorldBounds() const {
  TileLayer* layer = Layer();
  if (!layer) return {};
  Rect local = layer->localBounds();
  if (local.w <= 0 || local.h <= 0) return {};
  Affine2 m = transform()->LocalToWorld();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (float u : {local.x, local.x + local.w})
    for (float v : {local.y, local.y + local.h}) {
      Vector3 p = m.Apply({u, v, 0});
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

void TileLayerRenderer::Draw(RenderContext& ctx) {
  lastQuads_ = 0;
  TileLayer* layer = Layer();
  if (!layer) return;
  Affine2 m = transform()->LocalToWorld();
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  if (sx <= 0 || sy <= 0) return;
  float det = m.a * m.d - m.b * m.c;
  // A mirrored layer draws each tile flipped along x, like a mirrored sprite.
  bool mirrored = det < 0;
  float layerDegrees = std::atan2(mirrored ? -m.b : m.b, mirrored ? -m.a : m.a) * Mathf::Rad2Deg;
  Vector2 cell = layer->cellSize();
  float w = cell.x * sx * ctx.view.pixelsPerUnit, h = cell.y * sy * ctx.view.pixelsPerUnit;
  Color tint = layer->color * color;
  CellBounds visible = layer->CellsOverlapping(ctx.view.WorldView());
  int quads = 0;
  layer->ForEachPaintedCell(
      visible, [&](Vector2Int c, const TileCell& state, const TileLook& look) {
        if (!look.sprite) return;
        Vector3 centre = m.Apply({(c.x + 0.5f) * cell.x, (c.y + 0.5f) * cell.y, 0});
        Vector2 px = ctx.view.WorldToPixel(centre);
        // Snap the edges to whole pixels so neighbouring cells neither overlap nor gap.
        float left = SnapPixel(px.x - w / 2), top = SnapPixel(px.y - h / 2);
        Rect dst{left, top, SnapPixel(px.x + w / 2) - left, SnapPixel(px.y + h / 2) - top};
        float degrees = layerDegrees + state.rotation + look.rotation;  // counter-clockwise
        ctx.batch.Add(*look.sprite, dst, tint, -degrees, look.flipX != mirrored, look.flipY);
        ++quads;
      });
  lastQuads_ = quads;
}

}  // namespace dr
