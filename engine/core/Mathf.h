/*
 * Stateless inline helpers for clamping, interpolation, wrapping and angles. Clamp01 bounds the
 * factor of the interpolations, except LerpUnclamped, and Repeat is the base of PingPong and
 * DeltaAngle, on which LerpAngle builds. Only the conversions to int live outside the header.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Single-precision scalar helpers. Angles are in degrees unless a name says radians.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive subnormal, not the spacing of floats near 1: adding it to 1.0f changes
  // nothing.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Tan(float r) { return std::tan(r); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Zero counts as positive, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // A NaN fails both comparisons and comes back unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends give 0 instead of a division by zero. Reversed ends work: a = 20, b = 10, v = 15
  // gives -5 / -10 = 0.5.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // Lands exactly on the target instead of overshooting: from 0 towards 10 by 3 gives 3, 6, 9, 10.
  // A negative maxDelta moves away from it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Wraps t into [0, length).
  static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
  // A triangle wave of period 2 * length. With length 3, t = 4 gives 3 - |4 - 3| = 2, and t = -1
  // wraps to 5 and gives 1.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude, about 0.001 at 1000. The Epsilon term lets
    // two zeros compare equal, as the test is strict.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases in and out, with zero slope at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Rounds halves to even, like the banker's rounding the game's data expects.
  static float Round(float v) { return std::nearbyint(v); }
  // These three saturate at the int limits and turn NaN into 0. For -1.5, floor gives -2 and ceil
  // gives -1.
  static int RoundToInt(float v);
  static int FloorToInt(float v);
  static int CeilToInt(float v);
};

}  // namespace engine
