/*
 * Turns a sprite and the rectangle from the layout pass into quads for the batch. Draw picks the
 * source and target rectangles by image type and leaves nine-slice images to DrawSliced; without a
 * valid sprite it falls back to a plain box.
 */
#include "engine/ui/Image.h"

namespace dr::ui {
namespace {

// Largest centred rectangle of the given width-to-height ratio: a 200 by 100 box with aspect 1
// becomes 100 by 100, moved right by 50. A degenerate box or aspect returns the box unchanged.
Rect FitInside(const Rect& box, float aspect) {
  if (aspect <= 0 || box.h <= 0) return box;
  if (box.w / box.h > aspect) {
    float w = box.h * aspect;
    return {box.x + (box.w - w) / 2, box.y, w, box.h};
  }
  float h = box.w / aspect;
  return {box.x, box.y + (box.h - h) / 2, box.w, h};
}

}  // namespace

void Image::Draw(UIDrawContext& ctx) {
  Color c = drawColor();
  if (c.a <= 0) return;  // invisible blockers cost nothing to draw
  Rect dst = screenRect();
  bool hasSprite = sprite && sprite->IsValid();
  if (!hasSprite) {
    if (type == ImageType::Filled) dst.w *= Mathf::Clamp01(fillAmount);
    AddBox(ctx, dst, c);
    return;
  }
  Rect src = sprite->rect;
  switch (type) {
    case ImageType::Simple:
      if (preserveAspect) dst = FitInside(dst, src.w / src.h);
      AddQuad(ctx, sprite->texture, src, dst, c);
      break;
    case ImageType::Sliced:
      DrawSliced(ctx, dst, c);
      break;
    case ImageType::Filled: {
      float f = Mathf::Clamp01(fillAmount);
      // Source and target shrink by the same factor, so the picture is cut off at the right rather
      // than squeezed.
      src.w *= f;
      dst.w *= f;
      AddQuad(ctx, sprite->texture, src, dst, c);
      break;
    }
  }
}

void Image::DrawSliced(UIDrawContext& ctx, const Rect& dst, Color c) {
  const Rect& s = sprite->rect;
  const SpriteBorder& b = sprite->border;
  // Source columns and rows (texture y grows down: the top border comes first).
  float sx[4] = {s.x, s.x + b.left, s.x + s.w - b.right, s.x + s.w};
  float sy[4] = {s.y, s.y + b.top, s.y + s.h - b.bottom, s.y + s.h};
  Vector2 px = pixelScale();
  // Border in sprite pixels to output pixels: a border of 10 with sliceScale 2 and pixel scale 1.5
  // is 30 wide.
  float l = b.left * sliceScale * px.x, r = b.right * sliceScale * px.x;
  float t = b.top * sliceScale * px.y, bo = b.bottom * sliceScale * px.y;
  // A box smaller than its corners shrinks them in proportion rather than overlapping.
  if (l + r > dst.w && l + r > 0) {
    // Borders of 30 and 10 in a box 20 wide get k = 0.5 and become 15 and 5, which leaves no
    // centre column.
    float k = dst.w / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > dst.h && t + bo > 0) {
    float k = dst.h / (t + bo);
    t *= k;
    bo *= k;
  }
  float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
  float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      Rect srcPiece{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      Rect dstPiece{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // A border of 0 gives an empty source strip. AddQuad checks only the target size, so it is
      // skipped here.
      if (srcPiece.w <= 0 || srcPiece.h <= 0) continue;
      AddQuad(ctx, sprite->texture, srcPiece, dstPiece, c);
    }
}

}  // namespace dr::ui
