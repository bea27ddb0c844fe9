#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace dr {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

uint64_t Random::FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t Random::Fingerprint() {
  std::mt19937_64 copy = Engine();
  return copy();
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Engine());
}

float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  // Draw on a grid that includes both ends.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  float t = static_cast<float>(d(Engine())) / static_cast<float>(kSteps);
  // Rounding in lo + (hi - lo) * t can land one step past hi.
  return std::clamp(lo + (hi - lo) * t, lo, hi);
}

float Random::Value() { return Range(0.f, 1.f); }

}  // namespace dr
