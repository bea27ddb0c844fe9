#include "engine/render/TiledSpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace dr {

Material& TiledSpriteRenderer::material() {
  if (!material_) material_ = std::make_unique<Material>();
  return *material_;
}

Rect TiledSpriteRenderer::WorldBounds() const {
  Vector3 p = transform()->position();
  Vector3 s = transform()->lossyScale();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

void TiledSpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite || !sprite->IsValid()) return;
  const Rect area = WorldBounds();
  const Rect view = ctx.view.WorldView();
  const float left = std::max(area.x, view.x), right = std::min(area.x + area.w, view.x + view.w);
  const float bottom = std::max(area.y, view.y), top = std::min(area.y + area.h, view.y + view.h);
  if (left >= right || bottom >= top) return;
  const Vector2 tile = sprite->WorldSize();
  if (tile.x <= 0 || tile.y <= 0) return;
  Color tint = color;
  Vector2 scroll;
  if (material_) {
    tint = tint * material_->color;
    scroll = {material_->GetFloat("_ScrollX") * scrollFactor,
              material_->GetFloat("_ScrollY") * scrollFactor};
  }
  // Repeats start on a grid anchored at the scroll offset, so the pattern
  // stays put in the world while the area follows the camera.
  const float x0 = std::floor((left - scroll.x) / tile.x) * tile.x + scroll.x;
  const float y0 = std::floor((bottom - scroll.y) / tile.y) * tile.y + scroll.y;
  for (float y = y0; y < top; y += tile.y) {
    for (float x = x0; x < right; x += tile.x) {
      // Clip the repeat to the area, trimming the source rect to match.
      Rect world{std::max(x, area.x), std::max(y, area.y), 0, 0};
      world.w = std::min(x + tile.x, area.x + area.w) - world.x;
      world.h = std::min(y + tile.y, area.y + area.h) - world.y;
      if (world.w <= 0 || world.h <= 0) continue;
      if (hidden && hidden(world)) continue;
      const Sprite* shown = pick ? pick(world) : sprite;
      if (!shown || !shown->IsValid()) continue;
      Sprite part = *shown;
      const float ppu = shown->pixelsPerUnit;
      part.rect.x += (world.x - x) * ppu;
      part.rect.w = world.w * ppu;
      // Texture rows run from the top: the part's top edge is tile top minus world top.
      part.rect.y += ((y + tile.y) - (world.y + world.h)) * ppu;
      part.rect.h = world.h * ppu;
      // Whole pixels: two repeats compute their shared edge from the same
      // world value, where separately rounded pixel edges could leave a
      // column of the backdrop's clear colour between them.
      ctx.DrawSpriteOnPixels(part, world, tint);
    }
  }
}

}  // namespace dr
