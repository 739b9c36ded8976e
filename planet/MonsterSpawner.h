#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "combat/StatData.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Vector3.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

class MonsterFactory;
namespace engine {
class IObjectResolver;
}  // namespace engine
namespace Tamborel::Table {
class TablePlanetWaveData;
class TableSpawnGroupData;
}  // namespace Tamborel::Table

// Brings one spawn group of monsters onto the map through its own monster factory. The wave loop
// calls, in this order: Initialize, SetWaveData, SetSpawnGroup, SpawnViewModel (the monsters wait as
// a preview during the preparation), StartWaitSpawn (the fight: released in batches), and Dispose
// once the spawner is empty. Stop ends the ticking and disposes the live monsters' views.
//
// A spawner is shared (make it with std::make_shared): its release routine holds it while it runs.
class MonsterSpawner : public std::enable_shared_from_this<MonsterSpawner> {
 public:
  explicit MonsterSpawner(engine::Vector3 position) : _position(position) {}
  virtual ~MonsterSpawner();
  MonsterSpawner(const MonsterSpawner&) = delete;
  MonsterSpawner& operator=(const MonsterSpawner&) = delete;

  void Initialize(engine::ResolverRef resolver);
  // The wave's boss flag and its stat modifiers for the monsters.
  void SetWaveData(const Tamborel::Table::TablePlanetWaveData* waveData);
  // Picks one pack of the group by weight and shuffles its monsters; returns how many there are.
  int SetSpawnGroup(const std::string& key, float radius);
  // Every monster of the group waits at the spawner (on the navigation mesh) without a view yet.
  void SpawnViewModel();
  // Releases the waiting monsters in batches of the group's spawnCnt at its interval; completes
  // when all are released (or the spawner is stopped or disposed).
  engine::Task<> StartWaitSpawn();
  void Stop();
  void Dispose();

  // Monsters waiting or alive; follows the factory's two lists.
  const engine::ReadOnlyReactiveProperty<int>& SpawnCnt() const { return _spawnCnt.AsReadOnly(); }
  // Monsters dead but still fading.
  int DeadCnt() const;
  // Summed power of the factory's monsters (0 without a factory).
  int Power() const;
  const std::vector<std::string>& SpawnList() const { return _spawnList; }
  engine::Vector3 GetSpawnPosition() const { return _position; }
  MonsterFactory* Factory() const { return _monsterFactory.get(); }

 protected:
  // What a released monster does first: nothing for a plain spawner.
  virtual engine::Task<> MoveMonster(ActorViewRef view);

  engine::IObjectResolver* Resolver() const { return _resolver.get(); }

 private:
  engine::Task<> SpawnWaitViewModel(engine::CancellationToken token);

  engine::Vector3 _position;
  engine::ResolverRef _resolver;
  std::shared_ptr<MonsterFactory> _monsterFactory;
  std::optional<engine::CancellationTokenSource> _spawnCts;
  const Tamborel::Table::TableSpawnGroupData* _spawnGroupData = nullptr;
  std::vector<std::string> _spawnList;
  StatDataMap<StatType> _buffDatas;
  float _radius = 0.0f;
  bool _isBoss = false;
  engine::ReactiveProperty<int> _spawnCnt{0};
  engine::CompositeDisposable _disposable;
};

// The spawner of the wave loop: each released monster walks towards the squad.
class TriggerSpawner : public MonsterSpawner {
 public:
  using MonsterSpawner::MonsterSpawner;

 protected:
  engine::Task<> MoveMonster(ActorViewRef view) override;
};
