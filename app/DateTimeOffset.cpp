/*
 * Derives calendar fields from Unix seconds by adding the offset and splitting the sum into whole
 * local days and a second of the day. Year, month, day, weekday and ISO week come from the day
 * number; hour, minute and second come from the remainder.
 */
#include "app/DateTimeOffset.h"

#include <chrono>

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

year_month_day Civil(int64_t localDays) {
  return year_month_day(sys_days(days(localDays)));
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Division in C++ truncates toward zero; rounding down puts second -1 on day -1 instead of day
  // 0, so the second of the day stays within 0 to 86399.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since the epoch of the Monday of ISO week 1 of the ISO year `isoYear`.
int64_t IsoWeekOneMonday(int isoYear) {
  const sys_days jan4 = sys_days(std::chrono::year(isoYear) / std::chrono::January / 4);
  const int64_t jan4Days = jan4.time_since_epoch().count();
  // ISO weekday of Jan 4th: Monday 1 ... Sunday 7.
  const int isoWeekday = static_cast<int>(std::chrono::weekday(jan4).iso_encoding());
  // January 4th is always in ISO week 1. In 2024 it is a Thursday (4), so going back 3 days gives
  // Monday, January 1st.
  return jan4Days - (isoWeekday - 1);
}

}  // namespace

DateTimeOffset DateTimeOffset::FromDate(int year, int month, int day, int32_t offsetSeconds) {
  const year_month_day first = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / 1;
  // Days are counted on from the 1st: February 30th, 2023 becomes the 1st plus 29 days, March 2nd.
  const int64_t localDays = sys_days(first).time_since_epoch().count() + (day - 1);
  return DateTimeOffset(localDays * 86'400 - offsetSeconds, offsetSeconds);
}

int64_t DateTimeOffset::LocalDays() const {
  return FloorDiv(unixSeconds_ + offsetSeconds_, 86'400);
}

int64_t DateTimeOffset::LocalSecondOfDay() const {
  return unixSeconds_ + offsetSeconds_ - LocalDays() * 86'400;
}

int DateTimeOffset::Year() const {
  return static_cast<int>(Civil(LocalDays()).year());
}
int DateTimeOffset::Month() const {
  return static_cast<int>(static_cast<unsigned>(Civil(LocalDays()).month()));
}
int DateTimeOffset::Day() const {
  return static_cast<int>(static_cast<unsigned>(Civil(LocalDays()).day()));
}
int DateTimeOffset::Hour() const {
  return static_cast<int>(LocalSecondOfDay() / 3600);
}
int DateTimeOffset::Minute() const {
  return static_cast<int>(LocalSecondOfDay() / 60 % 60);
}
int DateTimeOffset::Second() const {
  return static_cast<int>(LocalSecondOfDay() % 60);
}

Tamborel::DayOfWeek DateTimeOffset::GetDayOfWeek() const {
  const std::chrono::weekday weekday{sys_days(days(LocalDays()))};
  return static_cast<Tamborel::DayOfWeek>(weekday.c_encoding());
}

int DateTimeOffset::IsoWeekYear() const {
  // The ISO year is the calendar year of the Thursday of the same week.
  const std::chrono::weekday weekday{sys_days(days(LocalDays()))};
  // For Friday, January 1st, 2027: 4 days back to Monday, 3 forward to Thursday, December 31st,
  // 2026, so the ISO year is 2026.
  const int64_t thursday = LocalDays() - (static_cast<int>(weekday.iso_encoding()) - 1) + 3;
  return static_cast<int>(Civil(thursday).year());
}

int DateTimeOffset::IsoWeek() const {
  // January 1st, 2027 lies 368 days after the Monday of its week 1 (December 29th, 2025): 368 / 7
  // + 1 = 53.
  return static_cast<int>((LocalDays() - IsoWeekOneMonday(IsoWeekYear())) / 7 + 1);
}

bool DateTimeOffset::SameDate(const DateTimeOffset& other) const {
  // Each date is read at its own offset.
  return LocalDays() == other.LocalDays();
}
