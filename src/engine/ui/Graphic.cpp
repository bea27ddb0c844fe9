#include "engine/ui/Graphic.h"

#include "engine/render/SpriteBatch.h"

namespace dr::ui {

void Graphic::AddQuad(UIDrawContext& ctx, TextureId texture, const Rect& src, const Rect& dst,
                      Color color) {
  if (dst.w <= 0 || dst.h <= 0 || color.a <= 0) return;
  if (texture == 0) {
    AddBox(ctx, dst, color);
    return;
  }
  Quad q;
  q.src = src;
  q.dst = dst;
  q.color = color;
  ctx.batch.AddQuad(texture, q);
}

void Graphic::AddBox(UIDrawContext& ctx, const Rect& dst, Color color) {
  if (dst.w <= 0 || dst.h <= 0 || color.a <= 0) return;
  if (ctx.white && ctx.white->IsValid()) {
    ctx.batch.Add(*ctx.white, dst, color, 0.f, false, false);
    return;
  }
  // No atlas (a bare test device): keep the order by emptying the batch first.
  ctx.batch.Flush(ctx.device);
  ctx.device.FillRect(dst, color);
}

}  // namespace dr::ui
