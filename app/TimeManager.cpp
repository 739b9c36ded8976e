/*
 * Keeps one shared current time and derives the day, week and month boundaries from it. The game
 * clock ticks at once and then after each one-second wait; a tick writes the time first, then the
 * countdowns computed from it, and last compares the date of the player's last play with today's.
 * Timers are separate coroutines started without being awaited, so a cancellation token is what
 * ends them. Injection starts the clock and supplies the user data; until then the time stays as
 * first read.
 */
#include "app/TimeManager.h"

#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"

namespace {

constexpr int64_t kDaySeconds = 86'400;

// Midnight at the game's offset of the day after the one holding `time`.
int64_t NextMidnight(int64_t time) {
  // Moves one day on, then takes off the time of day. For 15:30:20 that is 15:30:20 tomorrow less
  // 55,820 seconds, which is 00:00. A time of exactly 00:00 gives the midnight a full day later,
  // not itself.
  const DateTimeOffset date = Clock::GetNowDateTimeOffset(time).AddDays(1);
  return date.ToUnixTimeSeconds() - (date.Hour() * 3600 + date.Minute() * 60 + date.Second());
}

// The start of the day holding `time`. Subtracting a fixed day length works because the game's
// offset is constant, so no day is longer or shorter than 86,400 seconds.
int64_t Midnight(int64_t time) {
  return NextMidnight(time) - kDaySeconds;
}

}  // namespace

// The routines are coroutines over plain parameters (never capturing lambdas, whose captures would
// be gone after the first wait).
struct TimeManagerRoutines {
  static engine::Task<> OneShot(int32_t ms, std::function<void()> onComplete,
                                engine::CancellationToken token) {
    if (!co_await engine::Delay(ms, token).SuppressCancellationThrow()) co_return;
    // The wait may have finished before the token was cancelled, so its result alone does not show
    // that the callback is still wanted.
    if (token.IsCancellationRequested()) co_return;
    onComplete();
  }

  // Waits before each call and starts the next wait only after the callback returns, so a slow
  // callback pushes later calls back. A callback that cancels its own token ends the loop at the
  // `while` test.
  static engine::Task<> Loop(int32_t ms, std::function<void()> callback, engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
      if (!co_await engine::Delay(ms, token).SuppressCancellationThrow()) co_return;
      if (token.IsCancellationRequested()) co_return;
      callback();
    }
  }

  static engine::Task<> EveryFrame(engine::Ref<TimeManager> manager, uint64_t id,
                                   std::function<void(float)> onUpdate, engine::CancellationToken token) {
    float elapsed = 0.0f;
    while (!token.IsCancellationRequested()) {
      if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
      if (token.IsCancellationRequested()) co_return;
      elapsed += engine::Time::deltaTime();
      // Only the newest timer publishes its time: once timer 2 starts, timer 1 still calls its own
      // `onUpdate` but no longer writes the shared field. The write comes before the callback, so
      // a callback that reads GetElapsedTime sees this frame's value.
      if (manager && manager->_lastFrameTimer == id) manager->_elapsedTime = elapsed;
      onUpdate(elapsed);
    }
  }

  static engine::Task<> GameClock(engine::Ref<TimeManager> manager, engine::CancellationToken token) {
    while (manager) {
      // Ticks before the first wait, so the countdowns do not stay at 0 for the first second. Each
      // tick reads the clock again instead of adding one, so late wake-ups do not add up to drift.
      manager->Tick();
      if (!co_await engine::Delay(1000, token).SuppressCancellationThrow()) co_return;
    }
  }
};

// `_now` is null until the first call, so other methods must reach it through here, even before
// injection.
engine::ReactiveProperty<int64_t>& TimeManager::NowProperty() {
  if (!_now) _now = std::make_unique<engine::ReactiveProperty<int64_t>>(Clock::GetNow());
  return *_now;
}

const engine::ReadOnlyReactiveProperty<int64_t>& TimeManager::Now() {
  return NowProperty();
}

int64_t TimeManager::NextDay() {
  return NextMidnight(Now().Value());
}

int64_t TimeManager::NextDayOffset(int64_t time) {
  return NextMidnight(time == 0 ? Now().Value() : time);
}

int64_t TimeManager::TodayStartTime() {
  return Midnight(Now().Value());
}

int64_t TimeManager::ProgressDay() {
  // Seconds since today's 00:00. At 15:30:20 the next midnight is 30,580 seconds away, and 86,400
  // - 30,580 = 55,820.
  return Now().Value() - NextDay() + kDaySeconds;
}

int64_t TimeManager::GetStartDay(int64_t time) {
  // Being static, this reads the device clock for 0, so it can be slightly ahead of Now(), which
  // changes only on a tick.
  return Midnight(time == 0 ? Clock::GetNow() : time);
}

int64_t TimeManager::GetEndDay(int64_t time) {
  return NextMidnight(time == 0 ? Clock::GetNow() : time);
}

int64_t TimeManager::GetEndOfWeek() {
  const DateTimeOffset today = Clock::GetNowDateTimeOffset(Now().Value());
  // Monday counts 1 and Sunday 7: on a Monday the next Monday is seven days on.
  const int isoWeekday =
      today.GetDayOfWeek() == Tamborel::DayOfWeek::Sunday ? 7 : static_cast<int>(today.GetDayOfWeek());
  // On a Wednesday (3) this adds 5 days, on a Sunday (7) only 1. The time of day is still attached
  // and is dropped below by rebuilding from the date alone.
  const DateTimeOffset monday = today.AddDays(8 - isoWeekday);
  return DateTimeOffset::FromDate(monday.Year(), monday.Month(), monday.Day(), Clock::kOffsetSeconds)
      .ToUnixTimeSeconds();
}

int64_t TimeManager::GetEndOfMonth() {
  const DateTimeOffset today = Clock::GetNowDateTimeOffset(Now().Value());
  // December rolls over to January of the next year. Aiming at day 1 avoids needing the length of
  // the month.
  const int month = today.Month() == 12 ? 1 : today.Month() + 1;
  const int year = today.Month() == 12 ? today.Year() + 1 : today.Year();
  return DateTimeOffset::FromDate(year, month, 1, Clock::kOffsetSeconds).ToUnixTimeSeconds();
}

int TimeManager::GetWeekOfYear(const DateTimeOffset& date) {
  return date.IsoWeek();
}

engine::CancellationTokenSource TimeManager::GetCancellationTokenSource() {
  return {};
}

void TimeManager::StopTimer(engine::CancellationTokenSource& cts) {
  cts.Cancel();
  cts.Dispose();
}

void TimeManager::StopTimer(std::optional<engine::CancellationTokenSource>& cts) {
  if (!cts) return;
  StopTimer(*cts);
}

void TimeManager::StartTimer(float time, std::function<void()> onComplete, engine::CancellationToken token) {
  TimeManagerRoutines::OneShot(Util::GetDelay(time), std::move(onComplete), std::move(token)).Forget();
}

void TimeManager::StartTimer(float time, std::function<void()> onComplete) {
  TimeManagerRoutines::OneShot(Util::GetDelay(time), std::move(onComplete), destroyCancellationToken())
      .Forget();
}

void TimeManager::StartLoopTimer(float interval, std::function<void()> callback,
                                 engine::CancellationToken token) {
  TimeManagerRoutines::Loop(Util::GetDelay(interval), std::move(callback), std::move(token)).Forget();
}

void TimeManager::StartTimer(std::function<void(float)> onUpdate, engine::CancellationToken token) {
  _elapsedTime = 0.0f;
  // Taking a new id before the routine starts stops an older per-frame timer from overwriting the
  // value just reset.
  const uint64_t id = ++_lastFrameTimer;
  TimeManagerRoutines::EveryFrame(engine::Ref<TimeManager>(this), id, std::move(onUpdate), std::move(token))
      .Forget();
}

void TimeManager::StartGameTimer(engine::IObjectResolver& container) {
  // Runs on repeated injections too, so each one refreshes the time even though the clock is not
  // started again.
  NowProperty().SetValue(Clock::GetNow());
  // One clock for the process, however often the manager is injected.
  if (_clockStarted) return;
  _clockStarted = true;
  _userDataManager = engine::Ref<UserDataManager>(&container.Resolve<UserDataManager>());
  TimeManagerRoutines::GameClock(engine::Ref<TimeManager>(this), destroyCancellationToken()).Forget();
}

void TimeManager::Tick() {
  engine::ReactiveProperty<int64_t>& now = NowProperty();
  now.SetValue(Clock::GetNow());
  // Uses the value just stored, so all three countdowns belong to the same second.
  _remainDay.SetValue(NextDay() - now.Value());
  _remainWeek.SetValue(GetEndOfWeek() - now.Value());
  _remainMonth.SetValue(GetEndOfMonth() - now.Value());

  UserDataManager* manager = _userDataManager.get();
  const std::shared_ptr<UserDataDefault> profile =
      manager ? manager->GetUserData<UserDataDefault>(UserDataType::Default) : nullptr;
  // Without a loaded profile the time and countdowns still advance; only the day check waits.
  if (!profile) return;
  const DateTimeOffset previous = Clock::GetNowDateTimeOffset(profile->LastPlayTime());
  const DateTimeOffset current = Clock::GetNowDateTimeOffset(0);
  // Tests for a different date, not a later one, so a device clock set back to an earlier day also
  // counts as a change.
  if (previous.SameDate(current)) return;
  // The day reset moves the last play time to today; while a newer save is loaded it cannot, so then
  // the day already reported decides, and each change of day is reported once.
  const int64_t today = GetStartDay(now.Value());
  if (_reportedDayStart == today && UserDataManager::IsSaveBlocked()) return;
  // A failing reset must not stop the clock; the next tick tries again, and the same failure is
  // logged once.
  try {
    manager->ChangeDay(previous, current);
    // Set after ChangeDay, so a reset that throws is not marked as reported, and before the
    // command, so a throwing subscriber does not undo the mark.
    _reportedDayStart = today;
    _onChangeDay.Execute();
    _lastClockError.clear();
  } catch (const std::exception& e) {
    if (_lastClockError != e.what()) engine::Debug::LogError(std::string("Day change failed: ") + e.what());
    _lastClockError = e.what();
  }
}
