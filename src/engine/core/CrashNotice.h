#pragma once
/// What the start found of a run that ended in a crash (where its log's last
/// lines and its replay were kept), for the game to say once, as a tip.
#include <string>

namespace dr {

class CrashNotice {
 public:
  static void Set(std::string text);
  /// The notice, once: later calls return "" until the next Set().
  static std::string Take();
};

}  // namespace dr
