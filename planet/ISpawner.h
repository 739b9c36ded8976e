#pragma once
#include <string>

#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"

class IActorView;

// What the map knows of a spawner: it is given the planet's scope, a spawn group, and is started,
// stopped and disposed; it counts the monsters it keeps waiting or alive.
class ISpawner {
 public:
  virtual ~ISpawner() = default;
  virtual void Initialize(engine::ResolverRef resolver) = 0;
  virtual engine::Task<> StartSpawn() = 0;
  // Returns how many groups (or monsters, for a monster spawner) the group row gives.
  virtual int SetSpawnGroup(const std::string& key, float radius) = 0;
  virtual void Stop() = 0;
  virtual void Dispose() = 0;
  virtual IActorView* FindTarget(const std::string& key) = 0;
  virtual int Lv() const = 0;
  // Monsters waiting or alive.
  virtual const engine::ReadOnlyReactiveProperty<int>& SpawnCnt() const = 0;
  // Monsters dead but still fading.
  virtual int DeadCnt() const = 0;
  virtual int CheckCnt() const = 0;
};
