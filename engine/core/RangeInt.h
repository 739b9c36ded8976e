#pragma once
#include <cstdint>

namespace engine {

// A run of integers given by its first value and its count.
struct RangeInt {
  int32_t start = 0;
  int32_t length = 0;
  bool operator==(const RangeInt&) const = default;
};

}  // namespace engine
