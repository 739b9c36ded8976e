#include "engine/core/Mathf.h"

#include <cfenv>
#include <cstdint>

namespace engine {
namespace {
// A float outside the int range (or NaN) cannot be converted without undefined behaviour: clamp it.
int ClampToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

int Mathf::RoundToInt(float v) {
  return ClampToInt(std::nearbyint(v));
}
int Mathf::FloorToInt(float v) {
  return ClampToInt(std::floor(v));
}
int Mathf::CeilToInt(float v) {
  return ClampToInt(std::ceil(v));
}

}  // namespace engine
