#pragma once
/// Whole-number enlargement of pixel art (icons), pixel for pixel.
#include "engine/render/Image.h"

namespace dr {

/// `image` with every pixel repeated `factor` times across and down; an
/// empty image for a factor below 1.
Image ScaleNearest(const Image& image, int factor);

/// The square image of `size` pixels: `image` enlarged by the largest whole
/// factor that fits, centred on a transparent ground (no pixel is ever
/// blended, so pixel art stays crisp). Empty if `image` is empty or larger.
Image FitNearest(const Image& image, int size);

}  // namespace dr
