#pragma once
#include <string>

#include "engine/core/Object.h"
#include "planet/MonsterSpawner.h"

namespace Tamborel::Table {
class TableCapsuleGroupData;
}  // namespace Tamborel::Table

// Spawners that stand on a map (placed in its file) rather than coming from the pool for one wave. The
// map initialises them with the planet's scope, gives them their group, starts them when the battle
// starts and disposes them with itself; their monsters and objects do not count in a wave's totals.

// A monster spawner whose monsters appear anywhere within its radius and stay where they appear
// until they see a target.
class FixedSpawner : public MonsterSpawner {
 public:
  engine::Vector3 GetSpawnPosition() const override;
};

// A monster spawner whose monsters, once out, walk to the squad.
class FlexibleSpawner : public MonsterSpawner {
 protected:
  engine::Task<> MoveMonster(ActorViewRef view) override;
};

// A spot that may leave one pick-up object of a capsule group when it starts: its level is the chance
// in percent, and the object is chosen among the group's capsules by their drop weights.
class TriggerObjSpawner : public BaseSpawner {
 public:
  // The CapsuleGroup row of key (reported when the table lacks it); returns how many capsules it
  // holds. The radius is not used.
  int SetSpawnGroup(const std::string& key, float radius) override;
  // Draws the chance; the object comes from the scope's world-object factory.
  engine::Task<> StartSpawn() override;

  int Grade() const { return _grade; }
  void SetGrade(int grade) { _grade = grade; }

 private:
  int _grade = 0;
  const Tamborel::Table::TableCapsuleGroupData* _capsuleGroupData = nullptr;
};
