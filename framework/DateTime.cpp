/*
 * Keeps dates within the years 1 to 9999 by passing computed tick counts through the checking
 * constructor. Arithmetic is tested for 64-bit overflow first, since a wrapped sum could land back
 * inside the range.
 */
#include "framework/DateTime.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Tamborel {

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
  if (ticks < 0 || ticks > MaxTicks) {
    throw std::out_of_range("DateTime: tick count " + std::to_string(ticks) +
                            " lies outside the range of dates");
  }
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // Checked in seconds, before the multiplication by 10,000,000 could overflow. The highest
  // accepted value is 253402300799, the last whole second of 9999.
  constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
  if (seconds < minSeconds || seconds > maxSeconds) {
    throw std::out_of_range("DateTime: " + std::to_string(seconds) +
                            " Unix seconds lie outside the range of dates");
  }
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond);
}

// The year 1 began on a Monday.
DayOfWeek DateTime::GetDayOfWeek() const {
  // Tick 0 gives (0 + 1) % 7 = 1, Monday; 1970-01-01 is day 719162, and 719163 % 7 = 4, Thursday.
  return static_cast<DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

namespace {

int64_t AddChecked(int64_t ticks, int64_t delta) {
  int64_t sum = 0;
  if (__builtin_add_overflow(ticks, delta, &sum)) {
    throw std::out_of_range("DateTime: the result lies outside the range of dates");
  }
  return sum;
}

}  // namespace

DateTime DateTime::operator+(TimeSpan span) const {
  return DateTime(AddChecked(ticks_, span.count()));
}

DateTime DateTime::operator-(TimeSpan span) const {
  // The minimum has no positive counterpart in 64 bits, so negating it below would overflow.
  if (span.count() == std::numeric_limits<int64_t>::min()) {
    throw std::out_of_range("DateTime: the result lies outside the range of dates");
  }
  return DateTime(AddChecked(ticks_, -span.count()));
}

}  // namespace Tamborel
