#pragma once
/// The one shared random source. Unseeded (from the OS) unless Seed() is called,
/// e.g. from --seed, so tests and benchmarks can replay a world.
#include <cstdint>

namespace dr {

class Random {
 public:
  /// Fixes the sequence from now on.
  static void Seed(uint64_t seed);
  /// A seed from the OS, for a run given none (so its recording can name it).
  static uint64_t FreshSeed();
  /// A number that changes with every draw and differs between seeds (the
  /// next value the sequence would give), without drawing it.
  static uint64_t Fingerprint();
  /// An int in [lo, hi); returns lo when hi <= lo.
  static int Range(int lo, int hi);
  /// A float in [lo, hi] (both ends included).
  static float Range(float lo, float hi);
  /// A float in [0, 1].
  static float Value();
};

}  // namespace dr
