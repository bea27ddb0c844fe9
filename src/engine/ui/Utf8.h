#pragma once
/// Stepping through UTF-8 text one character at a time (labels wrap and input
/// fields count characters, never bytes).
#include <cstddef>

namespace dr::ui {

/// Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes).
inline size_t Utf8LeadLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace dr::ui
