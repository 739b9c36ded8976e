#pragma once
#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// PCG32 (the XSH-RR output of a 64-bit linear congruential state): small, fast, with good statistical
// quality and a fixed stream, so the same seed gives the same sequence on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0) { InitState(seed); }
  void InitState(uint32_t seed);

  uint32_t NextUInt();
  // [min, max) for integers, without modulo bias; returns min when max <= min.
  int Range(int min, int maxExclusive);
  // [min, max] for floats, both ends included.
  float Range(float min, float max);
  // [0, 1], both ends included.
  float value();
  Vector2 insideUnitCircle();
  Vector2 onUnitCircle();

 private:
  uint64_t state_ = 0;
};

// The engine's one random source. Per-class generators are seeded from it (NextSeed), so a single
// seed reproduces a whole run. Nothing here reads the clock.
class Random {
 public:
  static void InitState(uint32_t seed);
  static int Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Source().Range(min, max); }
  static float value() { return Source().value(); }
  static Vector2 insideUnitCircle() { return Source().insideUnitCircle(); }
  static uint32_t NextSeed() { return Source().NextUInt(); }
  static RandomGenerator& Source();
};

}  // namespace engine
