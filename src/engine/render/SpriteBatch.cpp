/*
 * Stores quads in one flat array and lets each run mark a stretch of it by start and length, so
 * draw order is kept.
 */
#include "engine/render/SpriteBatch.h"

namespace dr {

void SpriteBatch::Add(const Sprite& sprite, Rect dst, Color color, float angle, bool flipX,
                      bool flipY) {
  if (!sprite.IsValid()) return;
  AddQuad(sprite.texture,
          Quad{sprite.rect, dst, angle, color, flipX, flipY, sprite.opaque && color.a >= 1.f});
}

void SpriteBatch::AddQuad(TextureId texture, const Quad& quad) {
  if (texture == 0) return;
  // Only the last run can grow: textures A, A, B, A give runs of 2, 1 and 1.
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back(Run{texture, quads_.size(), 0});
  quads_.push_back(quad);
  ++added_;
  ++runs_.back().count;
}

void SpriteBatch::Flush(RenderDevice& device) {
  for (const Run& run : runs_) {
    device.DrawQuads(run.texture, quads_.data() + run.first, run.count);
    ++drawCalls_;
  }
  Clear();
}

void SpriteBatch::Clear() {
  quads_.clear();
  runs_.clear();
}

}  // namespace dr
