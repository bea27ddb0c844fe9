#pragma once
/// Text through SDL_ttf with the game's CJK font (WenQuanYi Micro Hei at its
/// Debian path, else found through fontconfig, unless a --font path is given).
/// One TTF_Font is opened per pixel size and kept; every Rasterize call is
/// counted so callers can prove they cache their textures. The pictures of
/// recent calls (up to kRecentBytes of them) are kept, so a text drawn several
/// times over (an outline, a shadow) is rasterised once; measured sizes are
/// kept the same way.
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "engine/render/RenderDevice.h"

typedef struct _TTF_Font TTF_Font;

namespace dr {

class SdlTextRasterizer : public TextRasterizer {
 public:
  static constexpr const char* kFamily = "WenQuanYi Micro Hei";
  static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  /// `fontPath` empty: find the CJK font. Check Ok() afterwards.
  explicit SdlTextRasterizer(const std::string& fontPath = {});
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  /// False if SDL_ttf could not start or the font cannot be opened; Error() says why.
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  const std::string& FontPath() const { return path_; }

  /// The file of the game's font: kFallbackPath if it exists, else
  /// fontconfig's match for kFamily, else "".
  static std::string FindFont();

  Image Rasterize(const std::string& utf8, int pixelSize) override;
  Vector2 Measure(const std::string& utf8, int pixelSize) override;
  int RasterizeCalls() const override { return calls_; }

 private:
  static constexpr size_t kRecentBytes = size_t{8} << 20;
  static constexpr size_t kMeasuredCount = 4096;

  TTF_Font* Font(int pixelSize);
  void MapFontFile();
  Image RasterizeNow(const std::string& utf8, int pixelSize);
  static Vector2 MeasureNow(TTF_Font* font, const std::string& utf8);

  std::string path_;
  std::map<int, TTF_Font*> fonts_;
  void* mapped_ = nullptr;  ///< the font file, read-only in memory (or nullptr)
  size_t mappedSize_ = 0;
  std::map<std::pair<int, std::string>, Image> recent_;
  size_t recentBytes_ = 0;
  std::map<std::pair<int, std::string>, Vector2> measured_;  ///< sizes of recent texts
  int calls_ = 0;
  bool ok_ = false;
  bool ttfStarted_ = false;
  std::string error_;
};

}  // namespace dr
