#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// How Tweens::To interpolates a value type. Specialise it for another type to tween that type
// through a getter and setter. `t` is eased progress and may leave [0, 1] (elastic and back eases).
template <class T>
struct TweenValue {
  static T Lerp(const T& from, const T& to, float t) { return from + (to - from) * t; }
};

template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

}  // namespace engine
