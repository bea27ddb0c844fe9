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
/// The cell's rectangle on whole pixels, each edge mapped from its own world
/// value: two neighbours map the same value, so they share the pixel edge bit
/// for bit. (Edges taken as the centre plus or minus half a cell come from
/// different float sums, and where one falls on half a pixel, one neighbour
/// rounded it one way and the other the other, leaving a column bare.)
Rect CellOnPixels(const RenderContext& ctx, const Affine2& m, Vector2Int c, Vector2 cell) {
  Vector2 a = ctx.view.WorldToPixel(m.Apply({c.x * cell.x, c.y * cell.y, 0}));
  Vector2 b = ctx.view.WorldToPixel(m.Apply({(c.x + 1) * cell.x, (c.y + 1) * cell.y, 0}));
  const float left = SnapPixel(std::min(a.x, b.x)), right = SnapPixel(std::max(a.x, b.x));
  const float top = SnapPixel(std::min(a.y, b.y)), bottom = SnapPixel(std::max(a.y, b.y));
  return {left, top, right - left, bottom - top};
}

/// An upright cell's rectangle for its sprite turned by `degrees` about the
/// centre: a quarter turn swaps the sides, so a cell of w x h pixels (cells
/// alternate 22 and 23 px at 22.5 px a cell) is handed over as h x w around
/// the same centre, and the turned sprite covers the cell and nothing else.
/// (Handed over as w x h, it would leave a row or a column of the cell bare
/// and spill one into the next.) Turns within a hair of a quarter, such as an
/// angle worked out by atan2, count as that quarter.
Rect TurnedCell(Rect cell, float& degrees) {
  float turn = std::fmod(degrees, 360.f);
  if (turn < 0) turn += 360.f;
  const float quarter = std::round(turn / 90.f);
  if (std::fabs(turn - quarter * 90.f) > 0.01f) return cell;
  const int q = static_cast<int>(quarter) & 3;
  degrees = static_cast<float>(q * 90);
  if (q % 2 == 0 || cell.w == cell.h) return cell;
  return {cell.x + (cell.w - cell.h) / 2, cell.y + (cell.h - cell.w) / 2, cell.h, cell.w};
}

/// A turned layer's cell: its w x h pixels around its centre, snapped.
Rect CellAroundCentre(const RenderContext& ctx, const Affine2& m, Vector2Int c, Vector2 cell,
                      float w, float h) {
  Vector3 centre = m.Apply({(c.x + 0.5f) * cell.x, (c.y + 0.5f) * cell.y, 0});
  Vector2 px = ctx.view.WorldToPixel(centre);
  const float left = SnapPixel(px.x - w / 2), top = SnapPixel(px.y - h / 2);
  return {left, top, SnapPixel(px.x + w / 2) - left, SnapPixel(px.y + h / 2) - top};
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
  // An upright layer (the game's terrain) puts every cell edge on a whole
  // pixel worked out from the edge itself; only a turned one goes by centres.
  const bool upright = m.b == 0 && m.c == 0;
  CellBounds visible = layer->CellsOverlapping(ctx.view.WorldView());
  int quads = 0;
  layer->ForEachPaintedCell(visible, [&](Vector2Int c, const TileCell& state,
                                         const TileLook& look) {
    if (!look.sprite) return;
    float degrees = layerDegrees + state.rotation + look.rotation;  // counter-clockwise
    Rect dst = upright ? CellOnPixels(ctx, m, c, cell) : CellAroundCentre(ctx, m, c, cell, w, h);
    if (upright && degrees != 0) dst = TurnedCell(dst, degrees);
    ctx.batch.Add(*look.sprite, dst, tint, -degrees, look.flipX != mirrored, look.flipY);
    ++quads;
  });
  lastQuads_ = quads;
}

}  // namespace dr
