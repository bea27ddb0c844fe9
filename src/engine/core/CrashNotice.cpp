/*
 * Keeps one notice in a function-local static; Set replaces an untaken one, Take empties it.
 */
#include "engine/core/CrashNotice.h"

#include <utility>

namespace dr {
namespace {
std::string& Text() {
  static std::string text;
  return text;
}
}  // namespace

void CrashNotice::Set(std::string text) { Text() = std::move(text); }

std::string CrashNotice::Take() { return std::exchange(Text(), std::string()); }

}  // namespace dr
