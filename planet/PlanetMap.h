#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "planet/IPlanet.h"
#include "planet/PlanetState.h"

class ActiveTrigger;
class BaseEventTrigger;
class BaseSpawner;
class MonsterSpawner;
class PlanetTargetTrigger;
class PlanetBattle;
class PlanetItem;
namespace engine {
class IObjectResolver;
class Tilemap;
class TilemapCollider2D;
}  // namespace engine
namespace Tamborel::Table {
class TablePlanetData;
class TablePlanetWaveData;
}  // namespace Tamborel::Table

// A loaded planet map: its spawn points, its battle state, its playable and placement ranges, and
// the wave loop that runs the battle.
//
// Life: the map template adds the spawn points, tile maps and active area; StartPlanet (the planet's
// scope) resolves the stage, hides the range and picks the squad's spawn point; StartGame starts the
// wave loop; StopBt or Dispose end it. A map without a player spawn point or a stage without waves
// cannot be played: StartGame reports it and ends the planet (Exit) instead.
// Each wave: the last wave's empty spawners go back to their pool, the squad is reset (AI helpers
// leave, no unit looks for targets, the dead are revived), the range shows, one pooled spawner per
// entry of the wave's monsters shows its preview, the countdown runs (unscaled, only while the units
// are not paused and the squad has a unit), the range hides, the squad takes its place as its origin,
// the spawners release their monsters, and the wave is over once every monster is gone (units find
// targets again whenever something enters the active area); 1500 ms of game time later the squad is
// revived and paid (with the interest once its guide is done; the pay flies in as at most 50 currency
// objects), a boss wave opens the artifact choice (none once the pool has run out; the next wave waits
// while it keeps the units paused), and one wave of the active artifacts is used up. The last wave
// cleared ends the planet with success, with neither pay nor choice.
//
// The map's triggers and placed spawners stand on the map from its template. StartPlanet has the
// planet's scope inject the triggers (event triggers, then target triggers, each in map order) and
// initialises the placed spawners with their groups; StartGame starts the placed spawners; StopBt
// stops them; Dispose disposes the placed spawners and the triggers, last first. They are held by
// handle: a trigger that has fired may have removed itself, and is then passed over.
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
  // The template's scene objects: the drawn ground, the placement range (its cells with a tile are
  // where the player may put units) with its collider, and the trigger whose contacts switch the
  // units on. Each may be absent.
  void SetTileMaps(engine::Tilemap* mainTileMap, engine::Tilemap* rangeTileMap,
                   engine::TilemapCollider2D* rangeTileMapCollider);
  void SetActiveTrigger(ActiveTrigger* activeTrigger);
  // Triggers and placed spawners of the template, in map order; they belong to the map's objects.
  void AddEventTrigger(BaseEventTrigger* trigger);
  void AddTargetTrigger(PlanetTargetTrigger* trigger);
  // The spawner is given the group of `spawnGroupKey` (a CapsuleGroup key for an object spawner).
  void AddPlacedSpawner(BaseSpawner* spawner, std::string spawnGroupKey);
  const std::vector<engine::Ref<BaseEventTrigger>>& EventTriggers() const { return _eventTriggers; }
  const std::vector<engine::Ref<PlanetTargetTrigger>>& TargetTriggers() const { return _targetTriggers; }
  struct PlacedSpawner {
    engine::Ref<BaseSpawner> spawner;
    std::string spawnGroupKey;
  };
  const std::vector<PlacedSpawner>& PlacedSpawners() const { return _placedSpawners; }
  engine::Tilemap* RangeTileMap() const { return _rangeTileMap.get(); }
  const std::vector<engine::Vector3>& PlayerSpawnPos() const { return _playerSpawnPos; }
  const std::vector<engine::Vector3>& WaveSpawnPos() const { return _waveSpawnPos; }

  void StartPlanet(engine::IObjectResolver& container) override;
  void StartGame() override;
  // The wave loop and the ticking stop.
  void EndPlanet(bool success, bool nextPlanet) override { StopBt(); }
  // Announces the phases of the wave loop: (Create, boss wave) while a wave is prepared, (Play, false)
  // when it is fought. Made anew by StartPlanet.
  engine::ReactiveCommand<std::pair<::PlanetState, bool>>& OnBattleState() { return *_onBattleState; }
  engine::Task<> WaveAsync(engine::CancellationToken token);
  // The wave row of the current wave (the last one again past the list); null without a stage row.
  const Tamborel::Table::TablePlanetWaveData* GetCurrentWaveData() const;
  // Ends the preparation countdown at its next check.
  void Skip() { _waveTimer.SetValue(0.0f); }
  // A monster group at the position at once (the current wave's first group for an empty key), in
  // batches on a circle of radius 5; it counts in the wave's monsters. No wave buffs.
  void SpawnSkill(std::string key, engine::Vector3 pos);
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
  const std::vector<engine::Ref<MonsterSpawner>>& Spawners() const { return _monsterSpawner; }

  // Whether the cell under the position has a tile of the placement range.
  bool IsRange(engine::Vector2 pos) const;
  // IsRange of the position; tints the range white when `range` is false, else green when the
  // position is in it and red when not.
  bool SetRange(bool range, engine::Vector3 pos);
  // The point of the placement range nearest to the position, z 0.
  engine::Vector3 GetNearestTilePosition(engine::Vector3 pos) const;

 private:
  void OnDestroy() override;
  engine::Task<> RemoveSpawnerAsync(engine::Ref<MonsterSpawner> spawner, engine::CancellationToken token);
  // A spawner from the world-object pool at the position, counted in the totals; null (reported)
  // when the pool has none.
  MonsterSpawner* TakeSpawner(engine::Vector3 pos);
  static void ReleaseSpawner(MonsterSpawner& spawner);
  // The currency a cleared wave pays: its maxExp with the income artifacts, and the interest when
  // `interest`.
  static int WaveReward(const Tamborel::Table::TablePlanetWaveData& wave, const PlanetBattle* planetBattle,
                        const PlanetItem* planetItem, bool interest);
  // A wave's pay as flying currency from where the last monster fell: one object per unit, at most 50.
  void FlyCost(int cost);
  // The artifact choice after a boss wave; none once the battle's artifact pool has run out.
  void OpenArtifactSelect(const PlanetBattle* planetBattle);
  // A planet that cannot be played ends at once, with the reason in the log.
  void EndUnplayable(const std::string& reason);

  // Shows or hides the placement range, tinted white.
  void ShowRange(bool show);

  ::PlanetState _battleState = ::PlanetState::Ready;
  engine::Ref<engine::Tilemap> _mainTileMap;
  engine::Ref<engine::Tilemap> _rangeTileMap;
  engine::Ref<engine::TilemapCollider2D> _rangeTileMapCollider;
  engine::Ref<ActiveTrigger> _activeTrigger;
  std::vector<engine::Vector3> _playerSpawnPos;
  std::vector<engine::Vector3> _waveSpawnPos;
  std::vector<engine::Ref<BaseEventTrigger>> _eventTriggers;
  std::vector<engine::Ref<PlanetTargetTrigger>> _targetTriggers;
  std::vector<PlacedSpawner> _placedSpawners;
  engine::Vector3 _playerSpawner;
  // The planet scope's resolver: it lives as long as the planet, which outlives this map's routines
  // (they stop with the map's wave source and its destroy token).
  engine::ResolverRef _container;
  const Tamborel::Table::TablePlanetData* _planetData = nullptr;
  std::vector<engine::Ref<MonsterSpawner>> _monsterSpawner;
  std::unique_ptr<engine::ReactiveCommand<std::pair<::PlanetState, bool>>> _onBattleState =
      std::make_unique<engine::ReactiveCommand<std::pair<::PlanetState, bool>>>();
  std::optional<engine::CancellationTokenSource> _waveCts;
  engine::CompositeDisposable _disposables;
  engine::ReactiveProperty<int> _battleWave{0};
  engine::ReactiveProperty<int> _monsterCount{0};
  engine::ReactiveProperty<int> _monsterPower{0};
  engine::ReactiveProperty<float> _waveTimer{0.0f};
};
