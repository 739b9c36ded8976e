#pragma once
#include <cmath>
#include <concepts>
#include <type_traits>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The equality that decides whether a reactive value changed. It is exact: the vector and quaternion
// operator== of the engine are approximate (for gameplay tests), but a watched position that moved by
// a hair has still changed. A NaN equals a NaN here, so storing NaN again does not notify again.
template <class T>
struct ValueEquals {
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point_v<T>) {
      return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
      return a == b;
    } else {
      return false;  // no equality: every set is a change
    }
  }
};

template <>
struct ValueEquals<Vector2> {
  bool operator()(const Vector2& a, const Vector2& b) const { return a.x == b.x && a.y == b.y; }
};
template <>
struct ValueEquals<Vector3> {
  bool operator()(const Vector3& a, const Vector3& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
template <>
struct ValueEquals<Quaternion> {
  bool operator()(const Quaternion& a, const Quaternion& b) const {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

}  // namespace engine
