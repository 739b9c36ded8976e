#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Clock.h"
#include "engine/core/Cancellation.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/Singletons.h"

class UserDataManager;

// The one source of time for the game: the current Unix time as a reactive value refreshed by the game
// clock once a second, the countdowns to the end of the game day, week and month (UTC+4), the day
// change, and cancellable timers. Timers wait scaled game time (they stand still at time scale 0).
class TimeManager : public Tamborel::MonoSingletonWithCreateDontDestory<TimeManager>,
                    public engine::IInjectable {
 public:
  // --- current time and countdowns ---------------------------------------------------------------
  // Made on first use from the device clock; afterwards only the game clock refreshes it.
  const engine::ReadOnlyReactiveProperty<int64_t>& Now();
  const engine::ReadOnlyReactiveProperty<int64_t>& RemainDay() const { return _remainDay; }
  // Seconds to the next Monday 00:00, when the weekly reset runs.
  const engine::ReadOnlyReactiveProperty<int64_t>& RemainWeek() const { return _remainWeek; }
  const engine::ReadOnlyReactiveProperty<int64_t>& RemainMonth() const { return _remainMonth; }
  // Executed after each detected day change.
  engine::ReactiveCommand<>& OnChangeDay() { return _onChangeDay; }

  // --- day boundaries (UTC+4), Unix seconds ----------------------------------------------------
  int64_t NextDay();
  // The next 00:00 after `time` (the current time when 0).
  int64_t NextDayOffset(int64_t time);
  int64_t TodayStartTime();
  int64_t ProgressDay();
  static int64_t GetStartDay(int64_t time);
  static int64_t GetEndDay(int64_t time);
  // The next Monday 00:00 (seven days away on a Monday at midnight): the start of the next ISO week.
  int64_t GetEndOfWeek();
  int64_t GetEndOfMonth();
  static int GetWeekOfYear(const DateTimeOffset& date);

  // --- timers ------------------------------------------------------------------------------------
  // Started and not awaited; a cancelled timer never calls back, also when the cancellation comes in
  // the frame its wait falls due.
  static engine::CancellationTokenSource GetCancellationTokenSource();
  // Cancels and disposes the source; nothing for none.
  static void StopTimer(std::optional<engine::CancellationTokenSource>& cts);
  static void StopTimer(engine::CancellationTokenSource& cts);
  // Calls `onComplete` after `time` seconds of game time (Util::GetDelay milliseconds).
  static void StartTimer(float time, std::function<void()> onComplete, engine::CancellationToken token);
  // The same without a token: it ends only with the manager.
  void StartTimer(float time, std::function<void()> onComplete);
  // Calls `callback` every `interval` seconds of game time until the token is cancelled; the first
  // call comes one interval after the start.
  static void StartLoopTimer(float interval, std::function<void()> callback, engine::CancellationToken token);
  // Calls `onUpdate` every frame with the game time since the start, until the token is cancelled.
  // Each such timer counts its own time.
  void StartTimer(std::function<void(float)> onUpdate, engine::CancellationToken token);
  // The elapsed time of the per-frame timer started last.
  float GetElapsedTime() const { return _elapsedTime; }

  // --- game clock -----------------------------------------------------------------------------
  // The injection method: starts the game clock for the life of the manager.
  void StartGameTimer(engine::IObjectResolver& container);
  void Inject(engine::IObjectResolver& resolver) override { StartGameTimer(resolver); }

 private:
  friend struct TimeManagerRoutines;

  engine::ReactiveProperty<int64_t>& NowProperty();
  // One tick of the game clock: refreshes the time and countdowns and detects a new game day.
  void Tick();

  float _elapsedTime = 0.0f;
  uint64_t _lastFrameTimer = 0;
  bool _clockStarted = false;
  std::unique_ptr<engine::ReactiveProperty<int64_t>> _now;
  engine::ReactiveProperty<int64_t> _remainDay{0};
  engine::ReactiveProperty<int64_t> _remainWeek{0};
  engine::ReactiveProperty<int64_t> _remainMonth{0};
  engine::ReactiveCommand<> _onChangeDay;
  engine::Ref<UserDataManager> _userDataManager;
  std::string _lastClockError;
  int64_t _reportedDayStart = 0;  // the start of the game day whose change was reported last
};
