/*
 * Turns a sprite and its object's transform into a bounding box and into one or two draws. Both
 * paths go through ToWorld(), which reuses its matrix within a camera pass. The material is not
 * allocated until asked for, and Draw() takes its absence as no extra tint and no flash.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"

namespace dr {

void SpriteRenderer::SetSprite(const std::string& name) { sprite = SpriteAtlas::Get(name); }

Material& SpriteRenderer::material() {
  if (!material_) material_ = std::make_unique<Material>();
  return *material_;
}

Affine2 SpriteRenderer::ToWorld() const {
  const uint64_t pass = CameraPass();
  // Pass 0 always recomputes. Under any other number, a transform changed after the first call
  // shows only once the number changes.
  if (pass != 0 && toWorldPass_ == pass) return toWorld_;
  toWorld_ = transform()->LocalToWorld();
  toWorldPass_ = pass;
  return toWorld_;
}

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  Vector2 size = sprite->WorldSize();
  Affine2 m = ToWorld();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (float u : {0.f, 1.f})
    for (float v : {0.f, 1.f}) {
      // Corners are measured from the pivot: pivot 0.5 and width 2 give x from -1 to 1.
      Vector3 p = m.Apply(Vector3((u - sprite->pivot.x) * size.x, (v - sprite->pivot.y) * size.y));
      minX = first ? p.x : std::min(minX, p.x);
      maxX = first ? p.x : std::max(maxX, p.x);
      minY = first ? p.y : std::min(minY, p.y);
      maxY = first ? p.y : std::max(maxY, p.y);
      first = false;
    }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (!sprite) return;
  Color tint = material_ ? color * material_->color : color;
  Affine2 m = ToWorld();
  ctx.DrawSprite(*sprite, m, tint, flipX, flipY);
  float flash = material_ ? Mathf::Clamp01(material_->GetFloat("flash")) : 0.f;
  if (flash <= 0) return;
  // The white silhouette over the sprite, at the flash's strength.
  if (const Sprite* white = SpriteAtlas::FlashOf(sprite))
    ctx.DrawSprite(*white, m, Color{1, 1, 1, tint.a * flash}, flipX, flipY);
}

}  // namespace dr
