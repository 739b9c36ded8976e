#include "planet/BaseSpawner.h"

#include "engine/core/Log.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"

void BaseSpawner::Initialize(engine::ResolverRef resolver) {
  _spawnCntValue.SetValue(0);
  _resolver = resolver;
}

engine::Task<> BaseSpawner::StartSpawn() {
  co_return;
}

int BaseSpawner::SetSpawnGroup(const std::string& key, float radius) {
  _spawnGroupData = Tamborel::Table::TableAccess::GetTableSpawnGroupData(key);
  _radius = radius;
  if (_spawnGroupData == nullptr) {
    engine::Debug::LogError("Spawner: the spawn group \"" + key + "\" has no SpawnGroup row");
    return 0;
  }
  return static_cast<int>(_spawnGroupData->groups().size());
}

const Tamborel::Table::TableSpawnPackData* BaseSpawner::GetSpawnPack() const {
  return _spawnGroupData ? _spawnGroupData->RandomPack() : nullptr;
}

void BaseSpawner::Dispose() {
  // The count keeps its last value without notifying: the map has let go of its subscriptions by
  // now, and Initialize starts the next use at 0.
  _disposable.Clear();
}
