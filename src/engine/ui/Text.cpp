#include "engine/ui/Text.h"

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/Utf8.h"

namespace dr::ui {
namespace {

/// Wide scripts (CJK, kana, full-width forms) may break between any two characters.
bool BreaksAnywhere(std::string_view ch) {
  return ch.size() >= 3 && static_cast<unsigned char>(ch[0]) >= 0xE2;
}

/// Closing punctuation never starts a line: "继续！" keeps its mark.
bool ClosesLine(std::string_view ch) {
  static constexpr std::string_view kClosing[] = {"，", "。", "！", "？", "、", "；", "：",
                                                  "）", "」", "』", "》", "…",  "％"};
  for (std::string_view c : kClosing)
    if (ch == c) return true;
  return false;
}

/// Greedy line breaking with per-character widths (close enough for labels;
/// kerning only ever makes a line narrower). A closing mark that would start
/// a line takes the character before it along, when that one is wide.
void WrapParagraph(std::string_view para, float maxWidth, int px, TextRasterizer& raster,
                   std::vector<std::string>& out) {
  std::string line;
  float width = 0;
  size_t lastBreak = std::string::npos;  // byte offset in `line` where a break may go
  float widthAtBreak = 0;
  size_t lastChar = 0;  // byte offset in `line` of its last character
  float lastWidth = 0;
  for (size_t i = 0; i < para.size();) {
    size_t n = std::min(Utf8LeadLength(static_cast<unsigned char>(para[i])), para.size() - i);
    std::string_view ch = para.substr(i, n);
    i += n;
    float w = raster.Measure(std::string(ch), px).x;
    if (!line.empty() && width + w > maxWidth) {
      if (ch == " ") {  // a space at the edge is swallowed by the break
        out.push_back(line);
        line.clear();
        width = 0;
        lastBreak = std::string::npos;
        continue;
      }
      if (ClosesLine(ch) && lastChar > 0 &&
          BreaksAnywhere(std::string_view(line).substr(lastChar))) {
        out.push_back(line.substr(0, lastChar));
        line = line.substr(lastChar);
        width = lastWidth;
      } else if (lastBreak != std::string::npos && lastBreak > 0 && !BreaksAnywhere(ch)) {
        std::string rest = line.substr(lastBreak);
        std::string head = line.substr(0, lastBreak);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        out.push_back(head);
        line = rest;
        width -= widthAtBreak;
      } else {
        out.push_back(line);
        line.clear();
        width = 0;
      }
      lastBreak = std::string::npos;
    }
    if (ch == " " || BreaksAnywhere(ch)) {
      // After a space, or before a wide character, a new line may start.
      lastBreak = ch == " " ? line.size() + 1 : line.size();
      widthAtBreak = ch == " " ? width + w : width;
    }
    lastChar = line.size();
    lastWidth = w;
    line += ch;
    width += w;
  }
  out.push_back(line);
}

std::vector<std::string> SplitLines(const std::string& text, int wrapWidth, int px,
                                    TextRasterizer& raster) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view para(text.data() + start,
                          (end == std::string::npos ? text.size() : end) - start);
    if (wrapWidth > 0)
      WrapParagraph(para, static_cast<float>(wrapWidth), px, raster, lines);
    else
      lines.emplace_back(para);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

float AlignFactorX(TextAnchor a) {
  int col = static_cast<int>(a) % 3;
  return col * 0.5f;
}
float AlignFactorY(TextAnchor a) {
  int row = static_cast<int>(a) / 3;
  return row * 0.5f;
}

}  // namespace

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  // Lines of a multi-line block are aligned inside the texture.
  alignment_ = alignment;
  dirty_ = true;
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  dirty_ = true;
}

Vector2 Text::PreferredSize() const {
  TextRasterizer* raster = Graphics::Text();
  if (!raster || text_.empty()) return {};
  Vector2 size;
  for (const std::string& line : SplitLines(text_, 0, fontSize_, *raster)) {
    Vector2 m = raster->Measure(line, fontSize_);
    size.x = std::max(size.x, m.x);
    size.y += std::max(m.y, static_cast<float>(fontSize_));
  }
  return size;
}

void Text::Draw(UIDrawContext& ctx) {
  if (text_.empty()) return;
  int px = Mathf::RoundToInt(static_cast<float>(fontSize_) * pixelScale().y);
  if (px <= 0) return;
  const Rect& r = screenRect();
  int wrapWidth = wrap_ ? std::max(1, Mathf::FloorToInt(r.w)) : 0;
  if (dirty_ || textureDevice_ != &ctx.device || px != builtPixelSize_ || wrapWidth != builtWrap_) {
    TextRasterizer* raster = Graphics::Text();
    if (!raster) return;
    Rebuild(ctx.device, *raster, px, wrapWidth);
  }
  if (!texture_) return;
  float w = static_cast<float>(texWidth_), h = static_cast<float>(texHeight_);
  // Whole pixels keep the glyphs crisp.
  float x = std::round(r.x + (r.w - w) * AlignFactorX(alignment_));
  float y = std::round(r.y + (r.h - h) * AlignFactorY(alignment_));
  AddQuad(ctx, texture_, {0, 0, w, h}, {x, y, w, h}, drawColor());
}

void Text::Rebuild(RenderDevice& device, TextRasterizer& raster, int pixelSize, int wrapWidth) {
  if (textureDevice_ != &device) {
    // A texture from another device (or none) cannot be reused or freed here.
    texture_ = 0;
    textureDevice_ = &device;
  }
  dirty_ = false;
  builtPixelSize_ = pixelSize;
  builtWrap_ = wrapWidth;

  std::vector<std::string> lines = SplitLines(text_, wrapWidth, pixelSize, raster);
  std::vector<dr::Image> images;
  images.reserve(lines.size());
  int width = 0, lineHeight = pixelSize;
  for (const std::string& line : lines) {
    images.push_back(line.empty() ? dr::Image{} : raster.Rasterize(line, pixelSize));
    width = std::max(width, images.back().width);
    lineHeight = std::max(lineHeight, images.back().height);
  }
  dr::Image block;
  if (images.size() == 1) {
    block = std::move(images.front());
  } else if (width > 0) {
    block = dr::Image(width, lineHeight * static_cast<int>(images.size()));
    float ax = AlignFactorX(alignment_);
    for (size_t i = 0; i < images.size(); ++i) {
      const dr::Image& src = images[i];
      int ox = static_cast<int>((width - src.width) * ax);
      int oy = static_cast<int>(i) * lineHeight + (lineHeight - src.height) / 2;
      for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) block.At(ox + x, oy + y) = src.At(x, y);
    }
  }
  if (block.Empty()) {
    ReleaseTexture();
    return;
  }
  if (texture_ && block.width == texWidth_ && block.height == texHeight_) {
    device.UpdateTexture(texture_, block);
  } else {
    ReleaseTexture();
    textureDevice_ = &device;
    texture_ = device.CreateTexture(block);
  }
  texWidth_ = block.width;
  texHeight_ = block.height;
}

void Text::ReleaseTexture() {
  if (texture_ && textureDevice_) textureDevice_->DestroyTexture(texture_);
  texture_ = 0;
  texWidth_ = texHeight_ = 0;
}

void Text::OnDestroy() {
  // Only free through the device that made the texture, and only while it is
  // still the one in use (a test may have swapped devices since).
  if (texture_ && textureDevice_ == Graphics::Device()) ReleaseTexture();
  texture_ = 0;
}

}  // namespace dr::ui
