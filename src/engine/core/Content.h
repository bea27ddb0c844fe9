#pragma once
/// Where the game's content/ folder is (catalogues, tuning, sprites, sounds).
/// main() sets it from --content, the build tree or the install prefix.
#include <string>

namespace dr {

class Content {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  /// Root() + "/" + relative.
  static std::string Path(const std::string& relative);
};

}  // namespace dr
