#pragma once
#include <cstdint>

#include "framework/DateTime.h"

// A moment (Unix seconds) seen at a fixed offset from UTC: its calendar date and time of day there.
// Whole seconds only, which is all the game's clock keeps.
class DateTimeOffset {
 public:
  constexpr DateTimeOffset() = default;
  constexpr DateTimeOffset(int64_t unixSeconds, int32_t offsetSeconds)
      : unixSeconds_(unixSeconds), offsetSeconds_(offsetSeconds) {}
  // The moment at local midnight of the given calendar date (month 1 to 12; a day beyond the month's
  // end rolls into the next month, as the calendar arithmetic does).
  static DateTimeOffset FromDate(int year, int month, int day, int32_t offsetSeconds);

  int64_t ToUnixTimeSeconds() const { return unixSeconds_; }
  int32_t OffsetSeconds() const { return offsetSeconds_; }

  int Year() const;
  int Month() const;  // 1 to 12
  int Day() const;    // 1 to 31
  int Hour() const;
  int Minute() const;
  int Second() const;
  Tamborel::DayOfWeek GetDayOfWeek() const;
  // The ISO 8601 week (1 to 53; weeks begin on Monday, week 1 holds the year's first Thursday) and the
  // year that week belongs to, which differs from Year() around New Year.
  int IsoWeek() const;
  int IsoWeekYear() const;
  // Same calendar date (year, month, day), each read at its own offset.
  bool SameDate(const DateTimeOffset& other) const;

  DateTimeOffset AddSeconds(int64_t seconds) const { return {unixSeconds_ + seconds, offsetSeconds_}; }
  DateTimeOffset AddDays(int64_t days) const { return AddSeconds(days * 86'400); }

  bool operator==(const DateTimeOffset& other) const { return unixSeconds_ == other.unixSeconds_; }

 private:
  // Days since 1970-01-01 and seconds into that day, in local time.
  int64_t LocalDays() const;
  int64_t LocalSecondOfDay() const;

  int64_t unixSeconds_ = 0;
  int32_t offsetSeconds_ = 0;
};
