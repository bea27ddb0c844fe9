#pragma once
/// The row loops of PixelOps eight pixels at a time, for processors with
/// AVX2 (most x86-64 machines since 2013), chosen at run time: the build
/// itself stays for any x86-64. Each gives exactly the bytes of its PixelOps
/// row; PixelOps calls them when Available() says so.
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DR_PIXEL_ROWS_WIDE 1
#else
#define DR_PIXEL_ROWS_WIDE 0
#endif

namespace dr::pixel::wide {

#if DR_PIXEL_ROWS_WIDE
/// True when this processor runs the functions below (and they are allowed).
bool Available();
/// Lets PixelOps use them or not (tests check both ways give the same bytes).
void Allow(bool on);
void OverRow(uint32_t* dst, const uint32_t* src, int n);
void TintOverRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);
/// Only for a translucent colour (0 < alpha < 255).
void OverSolidRow(uint32_t* dst, int n, uint32_t color);
#else
inline bool Available() { return false; }
inline void Allow(bool) {}
#endif

}  // namespace dr::pixel::wide
