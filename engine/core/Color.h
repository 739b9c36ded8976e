/*
 * Holds colours in a float form for arithmetic and a byte form for compact storage, with implicit
 * conversions both ways. Float arithmetic does not clamp its results; values are limited to 0..1
 * when they are converted to bytes.
 */
#pragma once
#include <cstdint>

#include "engine/core/Mathf.h"

namespace engine {

struct Color32;

// Colour with 0-1 float components.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // `t` is clamped, so the result never runs past either colour; alpha is blended like the other
  // components.
  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha as well, so halving an opaque colour also makes its alpha 0.5.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

// Colour with 8-bit components.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Lossy: components outside 0..1 are cut off and the rest rounded to the nearest of 256 steps.
  constexpr Color32(Color c)  // NOLINT: the two colour forms convert implicitly
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // Dividing by 255 maps 255 to exactly 1, and converting back gives the same byte.
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }  // NOLINT
  constexpr bool operator==(const Color32&) const = default;

 private:
  static constexpr uint8_t ToByte(float v) {
    // Written so that NaN (every comparison false) becomes 0 rather than an undefined conversion.
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
  }
};

}  // namespace engine
