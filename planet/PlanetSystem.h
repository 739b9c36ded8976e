#pragma once
#include <optional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "planet/IPlanet.h"

namespace Tamborel::Table {
class TablePlanetData;
}  // namespace Tamborel::Table
class UnitManager;

// The planet's play timer and difficulty: a countdown from 1200 s and the play time (LogTimer), both
// counted in scaled time and only while the units are not paused; the progress level that the squad's
// power reaches against the stage's thresholds; the offset that planet events add to it.
class PlanetSystem : public IPlanet {
 public:
  static constexpr float kStartTimer = 1200.0f;
  // Seconds of play between two calls of the planet manager's spawn hook.
  static constexpr float kSpawnEventTick = 7.5f;

  // A running countdown stops with the system.
  ~PlanetSystem() override { StopTimer(); }

  void StartPlanet(engine::IObjectResolver& container) override;
  // The countdown starts.
  void StartGame() override;
  void EndPlanet(bool success, bool nextPlanet) override { StopTimer(); }
  void Dispose() override;

  engine::Task<> TimerAsync(engine::CancellationToken token);
  void StopTimer();
  void AddDiffLv(int value) { _addDiffLv += value; }

  engine::ReactiveProperty<int>& ProgressLv() { return _progressLv; }
  engine::ReactiveCommand<std::string>& OnTimerAnim() { return _onTimerAnim; }
  const engine::ReadOnlyReactiveProperty<float>& Timer() const { return _timer.AsReadOnly(); }
  int DiffLv() const { return _progressLv.Value() + _addDiffLv; }

  // Seconds of unpaused, scaled play; survives EndPlanet (the end reports it) until Dispose.
  float LogTimer = 0.0f;

 private:
  engine::ReactiveProperty<int> _progressLv{0};
  engine::ReactiveCommand<std::string> _onTimerAnim;
  engine::ReactiveProperty<float> _timer{0.0f};
  engine::ResolverRef _container;
  engine::Ref<UnitManager> _unitManager;
  const Tamborel::Table::TablePlanetData* _planetData = nullptr;
  std::optional<engine::CancellationTokenSource> _timerCts;
  int _addDiffLv = 0;
  engine::CompositeDisposable _disposables;
};
