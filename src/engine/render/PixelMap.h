#pragma once
/// Parser of the game's text pixel maps (content/sprites/*.txt). A file holds
/// a palette and one or more sprites; every line is one statement:
///
///   # a comment (a whole line; '#' is never a palette character)
///   color . transparent          palette entry: one character, a colour
///   color k #1a1a1a              #RGB, #RRGGBB or #RRGGBBAA
///   sprite ore_copper            starts a sprite (colours after this line are its own)
///   pivot 0.5 0.25               optional, 0…1 of the size, (0, 0) bottom-left
///   ppu 16                       optional pixels per world unit
///   border 2 2 2 2               optional nine-slice insets: left bottom right top
///   rows                         pixel rows follow, one character per pixel …
///   ..kk..
///   end                          … until "end"
///
/// Colours given before the first sprite are shared by every sprite of the
/// file. Rows must all be as wide as the first one. Bad input throws a
/// PixelMapError whose message names the file and the line.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace dr {

/// A sprite file that cannot be used; the entry is "line N".
class PixelMapError : public ContentError {
 public:
  PixelMapError(const std::string& file, int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

struct PixelMapSprite {
  std::string name;
  Image image;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 16.f;
  SpriteBorder border;
  int line = 0;  ///< where the sprite starts, for later messages
};

class PixelMap {
 public:
  /// Parses `text`; `file` only names the source in errors.
  static std::vector<PixelMapSprite> Parse(std::string_view text, const std::string& file);
  /// Reads and parses a file; a missing file is a PixelMapError at line 0.
  static std::vector<PixelMapSprite> ParseFile(const std::string& path);
  /// "#RGB", "#RRGGBB", "#RRGGBBAA" or "transparent"; false if it is none of them.
  static bool ParseColor(std::string_view text, Rgba8& out);
};

}  // namespace dr
