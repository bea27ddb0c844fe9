#pragma once
/// The game's sprites, packed at start-up into one texture page (or a few, if
/// they do not fit 4096x4096). Images are added by name first — parsed from the
/// text pixel maps in content/sprites/ or painted in code — then Build() packs
/// them with 1 px of transparent padding so neighbours never bleed.
///
/// Sprite pointers are stable from Add() on (until Reset); their texture and
/// rect are filled by Build(). Build() also adds a plain white 4x4 sprite
/// "white" for solid boxes, and for every sprite of at most 64x64 pixels a
/// white silhouette (FlashOf) that hit flashes blend towards.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace dr {

class SpriteAtlas {
 public:
  static constexpr int kMaxPageSize = 4096;
  static constexpr int kPadding = 1;

  /// Adds (or replaces) the image of sprite `name`. Takes effect at the next Build().
  static const Sprite* Add(const std::string& name, Image image, Vector2 pivot = {0.5f, 0.5f},
                           float pixelsPerUnit = 16.f, SpriteBorder border = {});
  /// Adds a `w` x `h` sprite whose pixels come from `paint(x, y)` (y from the
  /// top), or from the active ArtCache when it holds them.
  static const Sprite* Paint(const std::string& name, int w, int h,
                             const std::function<Rgba8(int x, int y)>& paint,
                             Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 16.f);
  /// Parses one pixel-map file (see PixelMap.h) and adds its sprites. Throws
  /// PixelMapError naming the file and line on bad input.
  static void AddPixelMapFile(const std::string& path);
  /// Adds every *.txt pixel map in `folder` (sorted by name); returns how many
  /// sprites were added. Throws PixelMapError on the first bad file.
  static int AddPixelMapFolder(const std::string& folder);

  /// Packs every added image into texture pages on `device`. Pages this atlas
  /// made earlier on the same device are destroyed first.
  static void Build(RenderDevice& device);
  static bool Built();

  /// The sprite, or nullptr (and a log line) if no sprite has that name.
  static const Sprite* Get(const std::string& name);
  /// The sprite, or nullptr without a log line (art that may be missing:
  /// widgets built before the game's art was painted, in tests).
  static const Sprite* Find(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  /// The white silhouette of `sprite` (same size and alpha), or nullptr.
  static const Sprite* FlashOf(const Sprite* sprite);

  /// The packed pages (CPU copies), in texture order; empty before Build().
  static const std::vector<Image>& Pages();
  static std::vector<TextureId> PageTextures();
  /// Forgets every sprite and page without touching any device (tests, and
  /// the app when its renderer goes). Sprite pointers handed out stay valid:
  /// they draw nothing until a sprite of the same name is added and built again.
  static void Reset();
};

}  // namespace dr
