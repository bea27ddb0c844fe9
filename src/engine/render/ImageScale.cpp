/*
 * Enlarges pixel images by whole factors, copying pixels unblended; FitNearest picks the factor,
 * lets ScaleNearest enlarge, then copies the result into a square.
 */
#include "engine/render/ImageScale.h"

#include <algorithm>

namespace dr {

Image ScaleNearest(const Image& image, int factor) {
  if (factor < 1 || image.Empty()) return {};
  Image out(image.width * factor, image.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.At(x, y) = image.At(x / factor, y / factor);
  return out;
}

Image FitNearest(const Image& image, int size) {
  if (image.Empty()) return {};
  // Division rounds down: a 20 by 12 image in size 64 gets factor 3, so 60 by 36 pixels land at
  // left 2, top 14.
  const int factor = size / std::max(image.width, image.height);
  if (factor < 1) return {};
  Image scaled = ScaleNearest(image, factor);
  Image out(size, size);
  const int left = (size - scaled.width) / 2, top = (size - scaled.height) / 2;
  for (int y = 0; y < scaled.height; ++y)
    for (int x = 0; x < scaled.width; ++x) out.At(left + x, top + y) = scaled.At(x, y);
  return out;
}

}  // namespace dr
