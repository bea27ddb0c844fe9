#pragma once
/// Rows of 0xAABBGGRR pixels blended "source over" with straight alpha, the
/// CPU renderer's inner loops. Every function gives exactly the bytes of the
/// one-pixel rule it names (Over, Tint), four pixels at a time with SSE2 on
/// x86-64 or NEON on 64-bit ARM (the phones), and one at a time elsewhere.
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
#define DR_PIXEL_FOUR 1
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#define DR_PIXEL_FOUR 1
#else
#define DR_PIXEL_FOUR 0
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

/// Four pixels at a time: the same small set of operations twice, once per
/// instruction set, so the row loops below are written once. Each gives the
/// bytes of the one-pixel rules above.
#if defined(__SSE2__)
namespace four {

using Pixels = __m128i;

inline Pixels Load(const uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(uint32_t* p, Pixels v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline Pixels Splat(uint32_t color) { return _mm_set1_epi32(static_cast<int>(color)); }

/// True when all four alphas are `a`.
inline bool AlphasAre(Pixels s, int a) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(a))) == 0xffff;
}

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
inline Pixels Over(Pixels s, Pixels d) {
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

/// A tint made ready for Tint: its four channels in 16-bit lanes, twice.
using TintFactor = __m128i;
inline TintFactor MakeTint(uint32_t tint) {
  return _mm_unpacklo_epi8(Splat(tint), _mm_setzero_si128());
}

inline Pixels Tint(Pixels s, TintFactor tint16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16));
  const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16));
  return _mm_packus_epi16(lo, hi);
}

}  // namespace four
#elif DR_PIXEL_FOUR
namespace four {

// The same sums as the SSE2 twin: every product fits 16 bits (255 * 255) and
// Div255 stays below 65536 before its last shift, so both give exact
// round(x / 255) and so the same bytes.
using Pixels = uint8x16_t;

inline Pixels Load(const uint32_t* p) { return vreinterpretq_u8_u32(vld1q_u32(p)); }
inline void Store(uint32_t* p, Pixels v) { vst1q_u32(p, vreinterpretq_u32_u8(v)); }
inline Pixels Splat(uint32_t color) { return vreinterpretq_u8_u32(vdupq_n_u32(color)); }

inline bool AlphasAre(Pixels s, int a) {
  const uint32x4_t alpha = vshrq_n_u32(vreinterpretq_u32_u8(s), 24);
  const uint32_t want = static_cast<uint32_t>(a);
  return vminvq_u32(alpha) == want && vmaxvq_u32(alpha) == want;
}

/// round(x / 255) of eight 16-bit sums, narrowed to bytes:
/// (x + 128 + ((x + 128) >> 8)) >> 8, as the scalar Div255.
inline uint8x8_t Div255(uint16x8_t x) { return vraddhn_u16(x, vrshrq_n_u16(x, 8)); }

/// Each pixel's alpha byte copied over its four bytes.
inline Pixels SpreadAlpha(Pixels s) {
  static constexpr uint8_t kAlphaBytes[16] = {3,  3,  3,  3,  7,  7,  7,  7,
                                              11, 11, 11, 11, 15, 15, 15, 15};
  return vqtbl1q_u8(s, vld1q_u8(kAlphaBytes));
}

/// Alpha is worked as a fourth colour whose source value is 255, as in SSE2.
inline Pixels Over(Pixels s, Pixels d) {
  const Pixels sOpaque = vorrq_u8(s, Splat(0xff000000u));
  const Pixels a = SpreadAlpha(s), ia = vmvnq_u8(a);
  const uint16x8_t lo =
      vmlal_u8(vmull_u8(vget_low_u8(sOpaque), vget_low_u8(a)), vget_low_u8(d), vget_low_u8(ia));
  const uint16x8_t hi = vmlal_high_u8(vmull_high_u8(sOpaque, a), d, ia);
  return vcombine_u8(Div255(lo), Div255(hi));
}

using TintFactor = Pixels;
inline TintFactor MakeTint(uint32_t tint) { return Splat(tint); }

inline Pixels Tint(Pixels s, TintFactor tint) {
  return vcombine_u8(Div255(vmull_u8(vget_low_u8(s), vget_low_u8(tint))),
                     Div255(vmull_high_u8(s, tint)));
}

}  // namespace four
#endif

/// dst[i] = Over(src[i], dst[i]) for n pixels.
inline void OverRow(uint32_t* dst, const uint32_t* src, int n) {
#if DR_PIXEL_ROWS_WIDE
  if (n >= 8 && wide::Available()) return wide::OverRow(dst, src, n);
#endif
  int i = 0;
#if DR_PIXEL_FOUR
  // Blocks all clear or all opaque skip the sums.
  for (; i + 4 <= n; i += 4) {
    const four::Pixels s = four::Load(src + i);
    if (four::AlphasAre(s, 0)) continue;
    four::Store(dst + i, four::AlphasAre(s, 255) ? s : four::Over(s, four::Load(dst + i)));
  }
#endif
  for (; i < n; ++i) dst[i] = Over(src[i], dst[i]);
}

/// dst[i] = Over(Tint(src[i], tint), dst[i]) for n pixels.
inline void TintOverRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
#if DR_PIXEL_ROWS_WIDE
  if (n >= 8 && wide::Available()) return wide::TintOverRow(dst, src, n, tint);
#endif
  int i = 0;
#if DR_PIXEL_FOUR
  const four::TintFactor factor = four::MakeTint(tint);
  for (; i + 4 <= n; i += 4) {
    const four::Pixels s = four::Load(src + i);
    if (four::AlphasAre(s, 0)) continue;
    four::Store(dst + i, four::Over(four::Tint(s, factor), four::Load(dst + i)));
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
#if DR_PIXEL_FOUR
  const four::Pixels s = four::Splat(color);
  for (; i + 4 <= n; i += 4) four::Store(dst + i, four::Over(s, four::Load(dst + i)));
#endif
  for (; i < n; ++i) dst[i] = Over(color, dst[i]);
}

}  // namespace dr::pixel
