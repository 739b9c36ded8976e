/*
 * Two-component vector arithmetic for floats and ints, passed by value, with results returned as
 * new vectors except in the compound operators and Normalize. The float type compares with a
 * tolerance, while the int type compares exactly and has a hash, so it can serve as a key in
 * unordered containers. Ints widen to floats implicitly; going back takes an explicit choice of
 * rounding or flooring.
 */
#pragma once
#include <cmath>
#include <functional>

#include "engine/core/Mathf.h"

namespace engine {

// A declaration is enough for the converting constructor below, which takes a reference and is
// only declared here.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors not longer than 0.00001 normalise to zero.
  Vector2 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    // Here t may leave 0 to 1 and extrapolates: from (0,0) to (2,4), 1.5 gives (3,6).
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d{target.x - current.x, target.y - current.y};
    const float dist = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift at arrival; the zero test
    // also prevents dividing by zero when the step is negative. From (0,0) towards (3,4) with step
    // 1, the distance is 5 and the result (0.6, 0.8).
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // Comparing squares saves the root for vectors already short enough. With (3,4) and limit 2,
    // 25 exceeds 4, so the result is (1.2, 1.6).
    if (sq <= maxLength * maxLength) return v;
    const float m = std::sqrt(sq);
    return {v.x / m * maxLength, v.y / m * maxLength};
  }
  // Unsigned angle between two vectors in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero vector has no direction, so the angle is 0 instead of a division by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The cross product is positive when the second vector lies counter-clockwise of the first,
    // with y up: (1,0) to (0,1) gives 1, hence +90.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
  }
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 Reflect(Vector2 dir, Vector2 normal) {
    // Needs a unit-length normal: (1,-1) against (0,1) has dot -1 and f 2, giving (1,1).
    const float f = -2.0f * Dot(normal, dir);
    return {f * normal.x + dir.x, f * normal.y + dir.y};
  }

  // Every index other than 0 selects y; there is no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  Vector2& operator/=(float s) { return *this = *this / s; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  // Equality within 1e-5 in length, which is what the game's comparisons of positions expect.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Shares the tolerance of ==, so equality does not chain: x values 0, 0.000008 and 0.000016
  // match their neighbours, yet the first and last differ.
  bool operator!=(Vector2 o) const { return !(*this == o); }

  // Drops z.
  Vector2(const Vector3& v);  // NOLINT(google-explicit-constructor): mirrors the implicit 3D->2D conversion
};

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }

  float magnitude() const { return std::sqrt(static_cast<float>(x * x + y * y)); }
  // Summed in int, so components must stay within 32767 either way for the result to fit.
  int sqrMagnitude() const { return x * x + y * y; }
  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }

  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2Int&) const = default;
  operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }  // NOLINT
};

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
  size_t operator()(const engine::Vector2Int& v) const noexcept {
    // Packs x into the high half and y into the low half, so different pairs give different keys.
    // The unsigned cast keeps a negative y from sign-extending into the half of x.
    return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
  }
};
