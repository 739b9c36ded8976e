#pragma once
#include <cstdint>

// The game's own utilities (distinct from the framework's Tamborel::Util).
class Util {
 public:
  // A delay in seconds as the whole milliseconds that the asynchronous waits take: delay × 1000,
  // truncated toward zero. NaN gives 0; values beyond the 32-bit range give its nearest end (a plain
  // conversion would be undefined behaviour).
  static int32_t GetDelay(float delay);
};
