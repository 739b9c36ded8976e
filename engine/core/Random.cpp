#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void RandomGenerator::InitState(uint32_t seed) {
  // Seeding as a 32-bit linear congruential expansion, so that nearby seeds give unrelated streams.
  s_[0] = seed;
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ (t ^ (t >> 8));
  return s_[3];
}

int RandomGenerator::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::value() {
  // 23 random mantissa bits mapped onto [0, 1] inclusive.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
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
