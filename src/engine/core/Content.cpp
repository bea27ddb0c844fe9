/*
 * Holds one process-wide root folder, "content" until SetRoot replaces it, and joins relative
 * paths onto it.
 */
#include "engine/core/Content.h"

namespace dr {
namespace {
std::string& RootRef() {
  static std::string root = "content";
  return root;
}
}  // namespace

// "data//" becomes "data", while a lone "/" stays.
void Content::SetRoot(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  RootRef() = std::move(root);
}

const std::string& Content::Root() { return RootRef(); }

std::string Content::Path(const std::string& relative) { return RootRef() + "/" + relative; }

}  // namespace dr
