#pragma once
// What a battle benchmark reports beside its frame times: what stood on the field on average (sampled
// outside the timing after each frame) and what happened over the run.
#include <benchmark/benchmark.h>

#include "app/Pool.h"
#include "app/PoolManager.h"

namespace wvbench {

// Battle: Monsters(), SquadAlive(), Spawned() (monsters spawned so far) and Fired() (shots so far).
template <class Battle>
class BattleCounters {
 public:
  explicit BattleCounters(const Battle& battle)
      : battle_(battle), spawnedBefore_(battle.Spawned()), firedBefore_(battle.Fired()) {}

  void Sample() {
    inFlight_ += static_cast<double>(PoolManager::ProjectilePool()->ActiveCount());
    monsters_ += battle_.Monsters();
    worldUI_ += static_cast<double>(PoolManager::PoolOf(PoolManager::Kind::WorldUI)->ActiveCount());
    ++frames_;
  }

  void Report(benchmark::State& state) const {
    const double n = frames_ > 0 ? frames_ : 1;
    state.counters["projectiles"] = inFlight_ / n;
    state.counters["monsters"] = monsters_ / n;
    state.counters["world_ui_shown"] = worldUI_ / n;
    state.counters["squad_alive"] = battle_.SquadAlive();
    // Every death is refilled by a spawn, so the spawns count the deaths.
    state.counters["deaths_per_s"] = static_cast<double>(battle_.Spawned() - spawnedBefore_) / n * 60.0;
    state.counters["fired_per_s"] = static_cast<double>(battle_.Fired() - firedBefore_) / n * 60.0;
  }

 private:
  const Battle& battle_;
  const long spawnedBefore_;
  const long firedBefore_;
  double inFlight_ = 0.0, monsters_ = 0.0, worldUI_ = 0.0;
  int frames_ = 0;
};

}  // namespace wvbench
