// Paints the game's icon at one size as a PNG, from the pixel map the game
// itself shows on its window (content/icon/deeprig.txt, sprite "icon").
//
//   deeprig_icon MAP SIZE OUT.png
#include <charconv>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/render/ImageScale.h"
#include "engine/render/PixelMap.h"
#include "engine/sdl/SdlPng.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: deeprig_icon MAP SIZE OUT.png\n";
    return 2;
  }
  const std::string_view sizeText = argv[2];
  int size = 0;
  auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096) {
    std::cerr << "deeprig_icon: SIZE must be a whole number of pixels, 1 to 4096\n";
    return 2;
  }
  try {
    for (const dr::PixelMapSprite& sprite : dr::PixelMap::ParseFile(argv[1])) {
      if (sprite.name != "icon") continue;
      dr::Image icon = dr::FitNearest(sprite.image, size);
      if (icon.Empty()) {
        std::cerr << "deeprig_icon: the icon does not fit in " << size << " pixels\n";
        return 1;
      }
      std::string error;
      if (!dr::SavePng(icon, argv[3], &error)) {
        std::cerr << "deeprig_icon: " << error << "\n";
        return 1;
      }
      return 0;
    }
    std::cerr << "deeprig_icon: " << argv[1] << " has no sprite \"icon\"\n";
  } catch (const std::exception& e) {
    std::cerr << "deeprig_icon: " << e.what() << "\n";
  }
  return 1;
}
