#pragma once
#include <chrono>
#include <cstdint>
#include <ratio>

namespace Tamborel {

// A duration counted in 100-nanosecond ticks, the unit of stored dates.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time as a count of 100-nanosecond ticks since the start of the year 1 (proleptic
// Gregorian calendar, no time zone). Only dates from the year 1 to the end of the year 9999 exist;
// making one outside that range throws std::out_of_range.
class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  // Ticks of 1970-01-01 00:00:00, the start of Unix time.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks);

  static DateTime FromUnixSeconds(int64_t seconds);

  int64_t Ticks() const { return ticks_; }
  DayOfWeek GetDayOfWeek() const;

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace Tamborel
