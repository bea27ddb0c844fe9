#pragma once
/// A UTF-8 label. The rendered texture is kept until the string, the pixel size
/// (font size times the canvas scale) or the wrap width changes; a colour change
/// only changes the tint. Setting the same string again costs a comparison, so
/// game code may write its labels every frame.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace dr::ui {

/// Where the text block sits inside the rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let clicks through to what they label

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  /// Canvas units (the glyphs are rasterized at this times the canvas scale).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  /// Breaks lines that do not fit the rectangle's width (at spaces, or between
  /// any two CJK characters). '\n' always breaks.
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);

  /// Width and height the text needs unwrapped, in canvas units (no rasterizing).
  Vector2 PreferredSize() const;

  /// The texture of the last rasterizing (0 before the first draw).
  TextureId texture() const { return texture_; }
  Vector2Int textureSize() const { return {texWidth_, texHeight_}; }

  void Draw(UIDrawContext& ctx) override;
  void OnDestroy() override;

 private:
  void Rebuild(RenderDevice& device, TextRasterizer& raster, int pixelSize, int wrapWidth);
  void ReleaseTexture();

  std::string text_;
  int fontSize_ = 24;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = false;

  bool dirty_ = true;
  TextureId texture_ = 0;
  RenderDevice* textureDevice_ = nullptr;
  int texWidth_ = 0, texHeight_ = 0;
  int builtPixelSize_ = 0, builtWrap_ = 0;
};

}  // namespace dr::ui
