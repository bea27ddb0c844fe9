/*
 * Blends and tints pixel rows in blocks of eight with AVX2. PixelOps enters the row functions for
 * eight pixels or more once Available agrees, and each one hands its remainder back to the
 * PixelOps function of the same name. The bytes must match the narrower loops exactly, because one
 * row can be worked by both.
 */
#include "engine/render/PixelRowsWide.h"

#include "engine/render/PixelOps.h"

#if DR_PIXEL_ROWS_WIDE
#include <immintrin.h>

namespace dr::pixel::wide {
namespace {

// Turns AVX2 on for single functions, so the rest of the file still compiles for any x86-64
// processor. Code marked with it may run only where Available is true.
#define DR_WIDE __attribute__((target("avx2")))

// Rounds x / 255 in 16-bit lanes: 127 gives 0 and 128 gives 1. The largest input, 255 * 255,
// reaches 65407 before the last shift, so no lane overflows.
DR_WIDE inline __m256i Div255(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

/// The same sums as the SSE2 four::Over, on eight pixels: the unpacks and the pack
/// both work inside each 128-bit half, so the pixels come back in order.
DR_WIDE inline __m256i Over8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ff = _mm256_set1_epi16(255);
  const __m256i sOpaque = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
  __m256i out[2];
  for (int half = 0; half < 2; ++half) {
    const __m256i sh = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
    const __m256i so =
        half ? _mm256_unpackhi_epi8(sOpaque, zero) : _mm256_unpacklo_epi8(sOpaque, zero);
    const __m256i dh = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
    // The selector 0xff copies lane 3, the alpha, over all four lanes of each pixel.
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sh, 0xff), 0xff);
    const __m256i ia = _mm256_sub_epi16(ff, a);
    out[half] = Div255(_mm256_add_epi16(_mm256_mullo_epi16(so, a), _mm256_mullo_epi16(dh, ia)));
  }
  return _mm256_packus_epi16(out[0], out[1]);
}

DR_WIDE inline __m256i Tint8(__m256i s, __m256i tint16) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint16));
  const __m256i hi = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint16));
  return _mm256_packus_epi16(lo, hi);
}

DR_WIDE inline __m256i Load(const uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

DR_WIDE inline void Store(uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

/// A mask of the pixels whose alpha is `a`, one bit per byte.
DR_WIDE inline uint32_t AlphaIs(__m256i s, int a) {
  return static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), _mm256_set1_epi32(a))));
}

bool allowed = true;

}  // namespace

bool Available() {
  static const bool processor = __builtin_cpu_supports("avx2");
  return processor && allowed;
}

void Allow(bool on) { allowed = on; }

DR_WIDE void OverRow(uint32_t* dst, const uint32_t* src, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = Load(src + i);
    if (AlphaIs(s, 0) == 0xffffffffu) continue;
    if (AlphaIs(s, 255) == 0xffffffffu)
      Store(dst + i, s);
    else
      Store(dst + i, Over8(s, Load(dst + i)));
  }
  // At most seven pixels remain, below the eight PixelOps needs to call back here, so the two
  // functions cannot recurse endlessly.
  pixel::OverRow(dst + i, src + i, n - i);  // the last few, four at a time
}

DR_WIDE void TintOverRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  // Every pixel of the tint is the same, so one unpacked half serves both halves in Tint8.
  const __m256i tint16 =
      _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(tint)), _mm256_setzero_si256());
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = Load(src + i);
    if (AlphaIs(s, 0) == 0xffffffffu) continue;
    // Opaque source pixels get no shortcut here, because the tint can lower their alpha: 255
    // tinted by 128 becomes 128.
    Store(dst + i, Over8(Tint8(s, tint16), Load(dst + i)));
  }
  pixel::TintOverRow(dst + i, src + i, n - i, tint);
}

DR_WIDE void OverSolidRow(uint32_t* dst, int n, uint32_t color) {
  const __m256i s = _mm256_set1_epi32(static_cast<int>(color));
  int i = 0;
  // No alpha test is needed per block: PixelOps has already dealt with alpha 0 and 255 for the
  // whole row.
  for (; i + 8 <= n; i += 8) Store(dst + i, Over8(s, Load(dst + i)));
  pixel::OverSolidRow(dst + i, n - i, color);
}

}  // namespace dr::pixel::wide
#endif
