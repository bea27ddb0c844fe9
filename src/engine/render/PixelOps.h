#pragma once
/// Rows of 0xAABBGGRR pixels blended "source over" with straight alpha, the
/// CPU renderer's inner loops. Every function gives exactly the bytes of the
/// one-pixel rule it names (Over, Tint), four pixels at a time with SSE2
/// where the machine has it (every x86-64 does) and one at a time elsewhere.
///
/// The rule: each colour channel c becomes round((s_c a + d_c (255 - a)) / 255)
/// and alpha a + round(d_a (255 - a) / 255); a = 0 keeps the destination,
/// a = 255 takes the source. Tint multiplies channel by channel,
/// round(s_c t_c / 255). Rows of eight pixels or more go eight at a time
/// where the processor can (PixelRowsWide).
#include <cstdint>

#include "engine/render/PixelRowsWide.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dr::pixel {

/// x / 255, rounded, for x in [0, 255 * 255].
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

/// `s` over `d`.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, ia = 255 - a;
  if (a == 255) return s;
  if (a == 0) return d;
  // Red and blue share one multiply in two 16-bit lanes.
  uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  const uint32_t g = Div255(((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * ia);
  const uint32_t outA = a + Div255((d >> 24) * ia);
  return rb | g << 8 | outA << 24;
}

inline uint32_t Tint(uint32_t s, uint32_t tint) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= Div255(((s >> shift) & 0xffu) * ((tint >> shift) & 0xffu)) << shift;
  return out;
}

#if defined(__SSE2__)
namespace sse {

inline __m128i Div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

/// Two pixels' alphas spread over their four 16-bit channel lanes.
inline __m128i SpreadAlpha(__m128i px16) {
  const __m128i a = _mm_shufflelo_epi16(px16, 0xff);
  return _mm_shufflehi_epi16(a, 0xff);
}

/// Four pixels of `s` over `d`. Alpha is worked as a fourth colour whose
/// source value is 255: round((255 a + d_a ia) / 255) = a + round(d_a ia / 255).
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ff = _mm_set1_epi16(255);
  const __m128i sOpaque = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
  __m128i out[2];
  for (int half = 0; half < 2; ++half) {
    const __m128i sh = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
    const __m128i so = half ? _mm_unpackhi_epi8(sOpaque, zero) : _mm_unpacklo_epi8(sOpaque, zero);
    const __m128i dh = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
    const __m128i a = SpreadAlpha(sh);
    const __m128i ia = _mm_sub_epi16(ff, a);
    out[half] = Div255(_mm_add_epi16(_mm_mullo_epi16(so, a), _mm_mullo_epi16(dh, ia)));
  }
  return _mm_packus_epi16(out[0], out[1]);
}

inline __m128i Tint4(__m128i s, __m128i tint16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16));
  const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16));
  return _mm_packus_epi16(lo, hi);
}

/// Blends four pixels, skipping the work when all are clear or all opaque.
inline void Over4At(const uint32_t* src, uint32_t* dst) {
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
  if (clear == 0xffff) return;
  __m128i* d = reinterpret_cast<__m128i*>(dst);
  const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
  if (opaque == 0xffff) {
    _mm_storeu_si128(d, s);
    return;
  }
  _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
}

}  // namespace sse
#endif

/// dst[i] = Over(src[i], dst[i]) for n pixels.
inline void OverRow(uint32_t* dst, const uint32_t* src, int n) {
#if DR_PIXEL_ROWS_WIDE
  if (n >= 8 && wide::Available()) return wide::OverRow(dst, src, n);
#endif
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) sse::Over4At(src + i, dst + i);
#endif
  for (; i < n; ++i) dst[i] = Over(src[i], dst[i]);
}

/// dst[i] = Over(Tint(src[i], tint), dst[i]) for n pixels.
inline void TintOverRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
#if DR_PIXEL_ROWS_WIDE
  if (n >= 8 && wide::Available()) return wide::TintOverRow(dst, src, n, tint);
#endif
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff) continue;
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, sse::Over4(sse::Tint4(s, tint16), _mm_loadu_si128(d)));
  }
#endif
  for (; i < n; ++i)
    if ((src[i] >> 24) != 0) dst[i] = Over(Tint(src[i], tint), dst[i]);
}

/// dst[i] = Over(color, dst[i]) for n pixels: the fade, a dimmed backdrop.
inline void OverSolidRow(uint32_t* dst, int n, uint32_t color) {
  const uint32_t a = color >> 24;
  if (a == 0) return;
  if (a == 255) {
    for (int i = 0; i < n; ++i) dst[i] = color;
    return;
  }
#if DR_PIXEL_ROWS_WIDE
  if (n >= 8 && wide::Available()) return wide::OverSolidRow(dst, n, color);
#endif
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int>(color));
  for (; i + 4 <= n; i += 4) {
    __m128i* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, sse::Over4(s, _mm_loadu_si128(d)));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(color, dst[i]);
}

}  // namespace dr::pixel
