#pragma once
#include <cstdint>
#include <functional>

#include "app/DateTimeOffset.h"

// The device clock, and the game's fixed time zone (UTC+4) in which game days, weeks and months are
// counted. There is no server time.
class Clock {
 public:
  static constexpr int32_t kOffsetSeconds = 4 * 3600;

  // The device's current UTC time in Unix seconds.
  static int64_t GetNow();
  // Unix second `time` (the current time when 0) at the game's offset.
  static DateTimeOffset GetNowDateTimeOffset(int64_t time = 0);

  // For tests: where the current time comes from (empty: the device clock).
  static void SetTimeSource(std::function<int64_t()> source);
};
