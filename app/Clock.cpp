/*
 * Reads the current time from a replaceable source, or from the system clock when that source is
 * empty, and can place it in the game's time zone.
 */
#include "app/Clock.h"

#include <chrono>

namespace {

std::function<int64_t()>& TimeSource() {
  static std::function<int64_t()> source;
  return source;
}

}  // namespace

int64_t Clock::GetNow() {
  if (const auto& source = TimeSource()) return source();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

DateTimeOffset Clock::GetNowDateTimeOffset(int64_t time) {
  // 0 stands for the current time, so the epoch second itself cannot be asked for here.
  return DateTimeOffset(time == 0 ? GetNow() : time, kOffsetSeconds);
}

void Clock::SetTimeSource(std::function<int64_t()> source) {
  TimeSource() = std::move(source);
}
