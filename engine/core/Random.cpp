#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

// The multiplier of the 64-bit linear congruential step and the increment of the one stream every
// generator uses (stream selector 54, the one the generator's published check values are computed
// with, so a test can compare against them); different seeds start at different points of it.
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = (54ull << 1u) | 1u;

}  // namespace

void RandomGenerator::InitState(uint32_t seed) {
  // Seeding as the generator's authors recommend: start from zero, step, add the seed, step again, so
  // that the seed is mixed before the first output.
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  // Output: xorshift of the high bits, then a rotation chosen by the top five bits.
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The span of two ints always fits 32 unsigned bits. Multiply-and-shift with rejection of the few
  // low products that would make some results more likely than others.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(min + static_cast<int64_t>(product >> 32u));
}

float RandomGenerator::value() {
  // The top 23 bits mapped onto [0, 1]: both 0 and 1 can come out.
  return static_cast<float>(NextUInt() >> 9u) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * value();
}

Vector2 RandomGenerator::insideUnitCircle() {
  // Rejection sampling keeps the distribution uniform over the disc.
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 RandomGenerator::onUnitCircle() {
  const float a = Range(0.0f, 2.0f * Mathf::PI);
  return {std::cos(a), std::sin(a)};
}

RandomGenerator& Random::Source() {
  static RandomGenerator source(0);
  return source;
}

void Random::InitState(uint32_t seed) {
  Source().InitState(seed);
}

}  // namespace engine
