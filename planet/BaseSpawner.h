#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/rx/CompositeDisposable.h"
#include "planet/ISpawner.h"

namespace engine {
class IObjectResolver;
}  // namespace engine
namespace Tamborel::Table {
class TableSpawnGroupData;
class TableSpawnPackData;
}  // namespace Tamborel::Table

// The base of every spawner component: a spawn group row, a radius, a level and the monster count.
// It spawns nothing itself.
class BaseSpawner : public engine::Behaviour, public ISpawner {
 public:
  // SpawnCnt back to 0; keeps the planet scope's resolver.
  void Initialize(engine::ResolverRef resolver) override;
  engine::Task<> StartSpawn() override;
  // The SpawnGroup row of key (none when the table lacks it, with an error) and the radius; returns the
  // number of the row's packs.
  int SetSpawnGroup(const std::string& key, float radius) override;
  // One pack of the group, picked by weight; null without a group.
  const Tamborel::Table::TableSpawnPackData* GetSpawnPack() const;
  virtual void DeadAll() {}
  void Stop() override {}
  void Dispose() override;
  IActorView* FindTarget(const std::string& /*key*/) override { return nullptr; }

  int Lv() const override { return _lv; }
  void SetLv(int lv) { _lv = lv; }
  const engine::ReadOnlyReactiveProperty<int>& SpawnCnt() const override {
    return _spawnCntValue.AsReadOnly();
  }
  int DeadCnt() const override { return _deadCnt; }
  int CheckCnt() const override { return _checkCnt; }
  void SetCheckCnt(int count) { _checkCnt = count; }
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }

 protected:
  void OnDestroy() override { Dispose(); }
  engine::IObjectResolver* Resolver() const { return _resolver.get(); }
  void SetSpawnCnt(int count) { _spawnCntValue.SetValue(count); }
  const Tamborel::Table::TableSpawnGroupData* SpawnGroupData() const { return _spawnGroupData; }

  engine::CompositeDisposable _disposable;

 private:
  int _lv = 0;
  int _deadCnt = 0;
  int _checkCnt = 0;
  float _radius = 0.0f;
  const Tamborel::Table::TableSpawnGroupData* _spawnGroupData = nullptr;
  engine::ResolverRef _resolver;
  engine::ReactiveProperty<int> _spawnCntValue{0};
};
