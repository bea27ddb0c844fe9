#pragma once
/// Base of everything the canvas draws: a colour and whether pointers can hit
/// it. The canvas's layout pass stores where the graphic is on screen; Draw()
/// adds its quads to the canvas's sprite batch.
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIBehaviour.h"

namespace dr {
class SpriteBatch;
}

namespace dr::ui {

class Canvas;

/// What a graphic draws with during one canvas pass.
struct UIDrawContext {
  RenderDevice& device;
  SpriteBatch& batch;
  const Sprite* white = nullptr;  ///< the atlas's plain white sprite, if there is an atlas
};

class Graphic : public UIBehaviour {
 public:
  Color color = Color::White();
  /// Hit by pointers (and so blocks what lies under it, even when transparent).
  bool raycastTarget = true;
  /// Part of the canvas's static bottom layers: when it and every graphic
  /// drawn before it are marked, the canvas keeps them as one picture
  /// (LayerCache) instead of drawing them each frame.
  bool staticLayer = false;

  UIRole role() const override { return UIRole::Graphic; }

  /// The colour drawn: `color` times the tint a selectable puts on it.
  Color drawColor() const { return color * tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }

  /// Where the last layout pass put the graphic, in output pixels.
  const Rect& screenRect() const { return screenRect_; }
  /// Output pixels per canvas unit along x and y (canvas scale times local scale).
  Vector2 pixelScale() const { return pixelScale_; }
  Canvas* canvas() const { return canvas_; }

  /// Adds the graphic's quads to the batch (pixels, origin top-left).
  virtual void Draw(UIDrawContext& ctx) = 0;

  // --- set by the canvas's layout pass ---
  void SetLayout(Canvas* canvas, const Rect& screen, Vector2 pixelScale, int clip) {
    canvas_ = canvas;
    screenRect_ = screen;
    pixelScale_ = pixelScale;
    clip_ = clip;
  }
  int clipIndex() const { return clip_; }

 protected:
  /// One textured quad; draws a solid box when `texture` is 0.
  static void AddQuad(UIDrawContext& ctx, TextureId texture, const Rect& src, const Rect& dst,
                      Color color);
  /// A solid box (the white sprite tinted, or a device fill without an atlas).
  static void AddBox(UIDrawContext& ctx, const Rect& dst, Color color);

 private:
  Color tint_ = Color::White();
  Rect screenRect_;
  Vector2 pixelScale_{1, 1};
  Canvas* canvas_ = nullptr;
  int clip_ = -1;
};

}  // namespace dr::ui
