#include "app/Util.h"

#include <cmath>
#include <limits>

int32_t Util::GetDelay(float delay) {
  const float ms = delay * 1000.0f;
  if (std::isnan(ms)) return 0;
  // 2^31 is exactly representable as a float; every float below it truncates into range.
  constexpr float kLimit = 2147483648.0f;
  if (ms >= kLimit) return std::numeric_limits<int32_t>::max();
  if (ms <= -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}
