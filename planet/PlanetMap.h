#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "planet/IPlanet.h"
#include "planet/PlanetState.h"

class MonsterSpawner;
namespace engine {
class IObjectResolver;
}  // namespace engine
namespace Tamborel::Table {
class TablePlanetData;
class TablePlanetWaveData;
}  // namespace Tamborel::Table

// A loaded planet map: its spawn points, its battle state, its playable and placement ranges, and
// the wave loop that runs the battle.
//
// Life: the map template adds the spawn points; StartPlanet (the planet's scope) resolves the stage
// and picks the squad's spawn point; StartGame starts the wave loop; StopBt or Dispose end it.
// Each wave: the last wave's empty spawners are released, the squad is reset (AI helpers leave, no
// unit looks for targets, the dead are revived), one spawner per entry of the wave's monsters shows
// its preview, the countdown runs (unscaled, only while the units are not paused and the squad has a
// unit), the squad takes its place as its origin, the spawners release their monsters, and the wave
// is over once every monster is gone; 1500 ms later the squad is revived and paid. The last wave
// cleared ends the planet with success.
class PlanetMap : public engine::Behaviour, public IPlanet {
 public:
  PlanetMap();
  ~PlanetMap() override;

  // Create while a wave is prepared, Play while it is fought.
  ::PlanetState BattleState() const { return _battleState; }
  void SetBattleState(::PlanetState state) { _battleState = state; }

  // Spawn points, set by the map template: the squad starts at one player point (picked per
  // battle); the i-th monster group of a wave starts at the i-th wave point.
  void AddPlayerSpawnPos(engine::Vector3 pos) { _playerSpawnPos.push_back(pos); }
  void AddWaveSpawnPos(engine::Vector3 pos) { _waveSpawnPos.push_back(pos); }

  void StartPlanet(engine::IObjectResolver& container) override;
  void StartGame() override;
  // The wave loop and the ticking stop.
  void EndPlanet(bool success, bool nextPlanet) override { StopBt(); }
  engine::Task<> WaveAsync(engine::CancellationToken token);
  // The wave row of the current wave (the last one again past the list); null without a stage row.
  const Tamborel::Table::TablePlanetWaveData* GetCurrentWaveData() const;
  // Ends the preparation countdown at its next check.
  void Skip() { _waveTimer.SetValue(0.0f); }
  void UpdateMonsterCount();
  void UpdateMonsterPower();
  void StopBt();
  void Dispose() override;

  const engine::ReadOnlyReactiveProperty<int>& BattleWave() const { return _battleWave.AsReadOnly(); }
  const engine::ReadOnlyReactiveProperty<int>& MonsterCount() const { return _monsterCount.AsReadOnly(); }
  const engine::ReadOnlyReactiveProperty<int>& MonsterPower() const { return _monsterPower.AsReadOnly(); }
  const engine::ReadOnlyReactiveProperty<float>& WaveTimer() const { return _waveTimer.AsReadOnly(); }
  int MaxWave() const;
  bool IsMaxWave() const { return _battleWave.Value() + 1 == MaxWave(); }
  // Where the squad starts and called units arrive.
  engine::Vector3 CreatePos() const { return _playerSpawner; }
  const std::vector<std::shared_ptr<MonsterSpawner>>& Spawners() const { return _monsterSpawner; }

  // Whether the position lies inside the playable range.
  bool IsRange(engine::Vector2 pos) const;
  // True when the position lies on a tile of the placement range (tints the range when shown).
  bool SetRange(bool range, engine::Vector3 pos);
  // The nearest point of the placement range's outline, z 0.
  engine::Vector3 GetNearestTilePosition(engine::Vector3 pos) const;

 private:
  void OnDestroy() override;
  engine::Task<> RemoveSpawnerAsync(std::shared_ptr<MonsterSpawner> spawner, engine::CancellationToken token);

  ::PlanetState _battleState = ::PlanetState::Ready;
  std::vector<engine::Vector3> _playerSpawnPos;
  std::vector<engine::Vector3> _waveSpawnPos;
  engine::Vector3 _playerSpawner;
  // The planet scope's resolver: it lives as long as the planet, which outlives this map's routines
  // (they stop with the map's wave source and its destroy token).
  engine::ResolverRef _container;
  const Tamborel::Table::TablePlanetData* _planetData = nullptr;
  std::vector<std::shared_ptr<MonsterSpawner>> _monsterSpawner;
  std::optional<engine::CancellationTokenSource> _waveCts;
  engine::CompositeDisposable _disposables;
  engine::ReactiveProperty<int> _battleWave{0};
  engine::ReactiveProperty<int> _monsterCount{0};
  engine::ReactiveProperty<int> _monsterPower{0};
  engine::ReactiveProperty<float> _waveTimer{0.0f};
};
