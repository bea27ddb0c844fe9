/*
 * Maps a time to a position inside a clip.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace dr {

double AudioBackend::ClipTime(const AudioClip& clip, double seconds, bool loop) {
  double length = clip.length();
  if (length <= 0) return 0;
  if (loop) {
    double t = std::fmod(seconds, length);
    // fmod keeps the sign, so -0.5 in a 2 s loop becomes 1.5 here.
    return t < 0 ? t + length : t;
  }
  return std::clamp(seconds, 0.0, length);
}

}  // namespace dr
