#pragma once
/// Colour arithmetic for art painted in code, so every painter rounds alike.
///
/// Mix(a, b, t): each channel (alpha too) a + (b - a) * t, with t clamped to
/// 0 … 1 and the result rounded to the nearest integer: Mix(a, b, 0) is a,
/// Mix(a, b, 1) is b, and a half-way mix of 0 and 255 is 128.
/// Shade(c, f): red, green and blue times f (f ≥ 0; below 1 darkens, above 1
/// lightens), rounded to nearest and held at 255; alpha is kept.
/// WithCoverage(c, coverage): c with its alpha times coverage (clamped to
/// 0 … 1), rounded to nearest: how an anti-aliased edge fades a pixel.
#include "engine/render/Image.h"

namespace dr {

Rgba8 Mix(Rgba8 a, Rgba8 b, float t);
Rgba8 Shade(Rgba8 c, float f);
Rgba8 WithCoverage(Rgba8 c, float coverage);

}  // namespace dr
