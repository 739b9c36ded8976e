/*
 * Runs a planet's clock and derives its progress level. StartPlanet takes what it needs from the
 * container and subscribes to the squad's power; StartGame then launches TimerAsync, which updates
 * the countdown and LogTimer once a frame until its token is cancelled. StartPlanet must come
 * first, because the loop copies the container handle as it starts and ends after one frame if
 * that handle is empty.
 */
#include "planet/PlanetSystem.h"

#include "actors/IActorFactory.h"
#include "actors/UnitManager.h"
#include "app/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"

void PlanetSystem::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _planetData = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container.TryResolve<Tamborel::Table::ITableData>());
  _unitManager = container.TryResolve<UnitManager>();
  _progressLv.SetValue(0);
  _disposables.Clear();
  LogTimer = 0.0f;
  _addDiffLv = 0;

  const auto* difficulty =
      _planetData ? Tamborel::Table::TableAccess::GetTablePlanetDftData(_planetData->planetDifficulty())
                  : nullptr;
  UnitManager* const unitManager = _unitManager.get();
  if (unitManager && unitManager->PlayerFactory && difficulty) {
    // The highest threshold that the power reaches; below every threshold the level stays.
    _disposables.Add(unitManager->PlayerFactory->Power().Subscribe([this, difficulty](int power) {
      const auto& thresholds = difficulty->power();
      // Searches from the top down, so the first hit is the highest. With thresholds 100, 200,
      // 300, a power of 250 fails at index 2 and sets level 1.
      for (size_t i = thresholds.size(); i-- > 0;) {
        if (power >= thresholds[i]) {
          _progressLv.SetValue(static_cast<int>(i));
          return;
        }
      }
    }));
  }
  _timer.SetValue(0.0f);
}

void PlanetSystem::StartGame() {
  _timer.SetValue(kStartTimer);
  // Ends the loop of an earlier start, so that two loops never count down the same timer.
  StopTimer();
  _timerCts.emplace(TimeManager::GetCancellationTokenSource());
  TimerAsync(_timerCts->Token()).Forget();
}

engine::Task<> PlanetSystem::TimerAsync(engine::CancellationToken token) {
  float tick = 0.0f;
  const engine::ResolverRef scope = _container;
  while (!token.IsCancellationRequested()) {
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
    // Looked up again after each wait, since the scope may have gone during the frame.
    engine::IObjectResolver* const container = scope.get();
    if (!container) co_return;
    if (_unitManager && _unitManager->IsPause()) {
      if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
      continue;
    }
    const float delta = engine::Time::deltaTime();
    _timer.SetValue(_timer.Value() - delta);
    LogTimer += delta;
    tick += delta;
    // Strictly greater: with frames of 0.5 s the hook fires at 8.0, not at 7.5, and the extra 0.5
    // is lost.
    if (tick > kSpawnEventTick) {
      // The remainder is dropped: the hook keeps its own pace, not the clock's.
      tick = 0.0f;
      if (auto* planetManager = container->TryResolve<PlanetManager>()) planetManager->TriggerSpawnEvent();
    }
  }
}

void PlanetSystem::StopTimer() {
  TimeManager::StopTimer(_timerCts);
  _timerCts.reset();
}

void PlanetSystem::Dispose() {
  StopTimer();
  LogTimer = 0.0f;
  _disposables.Clear();
  _container = nullptr;
  _unitManager = nullptr;
}
