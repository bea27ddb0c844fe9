#pragma once
/// A sprite (or a plain box when there is none) drawn in the rectangle.
///  - Simple: the sprite stretched over the rectangle (or fitted, with preserveAspect).
///  - Sliced: nine-slice with the sprite's border; corners keep their size
///    (border pixels times sliceScale canvas units), edges and centre stretch.
///  - Filled: the left `fillAmount` (0…1) of the sprite and the rectangle,
///    for bars.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace dr::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
 public:
  /// Not owned; atlas sprites live as long as the atlas. nullptr draws a solid box.
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  float fillAmount = 1;
  bool preserveAspect = false;
  /// Canvas units per sprite pixel for the nine-slice border.
  float sliceScale = 1;
  bool fillCenter = true;

  void Draw(UIDrawContext& ctx) override;

 private:
  void DrawSliced(UIDrawContext& ctx, const Rect& dst, Color color);
};

}  // namespace dr::ui
