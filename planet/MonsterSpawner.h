#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "combat/StatData.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "planet/BaseSpawner.h"

class MonsterFactory;
namespace Tamborel::Table {
class TablePlanetWaveData;
}  // namespace Tamborel::Table

// Brings one spawn group of monsters onto the map through its own monster factory, in one of two
// ways. The wave loop calls, in this order: Initialize, SetWaveData, SetSpawnGroup, SpawnViewModel
// (the monsters wait as a preview during the preparation), StartWaitSpawn (the fight: released in
// batches), and Dispose once the spawner is empty. A spawn skill calls Initialize, SetSpawnGroup and
// StartSpawn (created at once in batches on the circle of the radius). Stop ends the ticking and
// disposes the live monsters' views.
//
// A group whose spawnCnt is 0 or less comes out as one batch of every monster: released in no batches,
// its waiting monsters would hold the wave open for ever.
class MonsterSpawner : public BaseSpawner {
 public:
  // Counters, boss flag, buffs and list reset; a new monster factory for the planet's scope.
  void Initialize(engine::ResolverRef resolver) override;
  // The wave's boss flag and its stat modifiers for the monsters.
  void SetWaveData(const Tamborel::Table::TablePlanetWaveData* waveData);
  // Picks one pack of the group by weight and shuffles its monsters; returns how many there are.
  int SetSpawnGroup(const std::string& key, float radius) override;
  // A shuffled copy of the pack's monsters (none without a pack).
  static std::vector<std::string> GetSpawnList(const Tamborel::Table::TableSpawnPackData* pack);
  // Every monster of the group waits at the spawner (on the navigation mesh) without a view yet.
  void SpawnViewModel();
  // Releases the waiting monsters in batches of the group's spawnCnt at its interval; completes
  // when all are released (or the spawner is stopped or disposed).
  engine::Task<> StartWaitSpawn();
  // Creates the group's monsters at once, batch by batch at the group's interval, on the circle of
  // the radius round the spawner.
  engine::Task<> StartSpawn() override;
  void DeadAll() override;
  void Stop() override;
  void Dispose() override;
  IActorView* FindTarget(const std::string& key) override;

  int DeadCnt() const override;
  // Summed power of the factory's monsters (0 without a factory).
  int Power() const;
  const std::vector<std::string>& SpawnList() const { return _spawnList; }
  // Where the next monster appears: the spawner's own position.
  virtual engine::Vector3 GetSpawnPosition() const;
  MonsterFactory* Factory() const { return _monsterFactory.get(); }

 protected:
  // What a released monster does first: nothing for a plain spawner.
  virtual engine::Task<> MoveMonster(ActorViewRef view);
  // Orders the monster `orders` times to walk to the squad's centre, two frames apart (the first two
  // frames after the release, when its agent has bound to the navigation mesh); the centre is taken
  // anew for each order. Ends early when the spawner, the monster or the squad is gone.
  engine::Task<> MoveToSquad(ActorViewRef view, int orders);

 private:
  engine::Task<> SpawnWaitViewModel(engine::CancellationToken token);
  engine::Task<> SpawnActor(engine::CancellationToken token);
  void PlaySpawnEffect();
  // The group's monsters per batch: spawnCnt, or every monster when it is 0 or less.
  int BatchSize() const;

  std::shared_ptr<MonsterFactory> _monsterFactory;
  std::optional<engine::CancellationTokenSource> _spawnCts;
  std::vector<std::string> _spawnList;
  int _spawnCnt = 0;
  StatDataMap<StatType> _buffDatas;
  bool _isBoss = false;
};

// The spawner of the wave loop and of spawn skills, the pooled world object "TriggerSpawner": each
// monster it brings out walks towards the squad.
class TriggerSpawner : public MonsterSpawner {
 protected:
  engine::Task<> MoveMonster(ActorViewRef view) override;
};

// Registers the template "TriggerSpawner" of the world-object pool.
void RegisterSpawnerTemplates();
