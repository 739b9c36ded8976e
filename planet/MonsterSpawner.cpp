#include "planet/MonsterSpawner.h"

#include "actors/IUnitViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/UnitManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/EffectSkillData.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Extensions.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/TableStatData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"
#include "tables/generated/TableAccess_TableStat.h"

MonsterSpawner::~MonsterSpawner() {
  Dispose();
}

void MonsterSpawner::Initialize(engine::ResolverRef resolver) {
  _resolver = resolver;
  _spawnCnt.SetValue(0);
  _isBoss = false;
  _buffDatas.clear();
  _spawnList.clear();
  _disposable.Clear();
  _monsterFactory = std::make_shared<MonsterFactory>(resolver);
  // Waiting and living monsters both count: the map's total holds the wave open until both are gone.
  const std::weak_ptr<MonsterFactory> weakFactory = _monsterFactory;
  auto recount = [this, weakFactory](int) {
    if (const auto factory = weakFactory.lock())
      _spawnCnt.SetValue(factory->WaitViewModel().Count() + factory->ActorViews().Count());
  };
  _disposable.Add(_monsterFactory->WaitViewModel().ObserveCountChanged().Subscribe(recount));
  _disposable.Add(_monsterFactory->ActorViews().ObserveCountChanged().Subscribe(recount));
}

void MonsterSpawner::SetWaveData(const Tamborel::Table::TablePlanetWaveData* waveData) {
  _buffDatas.clear();
  _isBoss = waveData != nullptr && waveData->isBoss();
  if (waveData == nullptr) return;
  for (const std::string& key : waveData->buffStats()) {
    const auto* stat = Tamborel::Table::TableAccess::GetTableStatData(key);
    if (stat == nullptr) {
      engine::Debug::LogError("MonsterSpawner: the wave " + waveData->Key() + " names the buff stat \"" +
                              key + "\", which has no Stat row");
      continue;
    }
    AccumulateStat(_buffDatas, stat->statType(), stat->addType(), stat->addValue());
  }
}

int MonsterSpawner::SetSpawnGroup(const std::string& key, float radius) {
  _spawnGroupData = Tamborel::Table::TableAccess::GetTableSpawnGroupData(key);
  _radius = radius;
  _spawnList.clear();
  if (_spawnGroupData == nullptr) {
    engine::Debug::LogError("MonsterSpawner: the spawn group \"" + key + "\" has no SpawnGroup row");
    return 0;
  }
  if (const auto* pack = _spawnGroupData->RandomPack()) {
    _spawnList = pack->SpawnKeyList;
    Tamborel::ListExtensions::Shuffle(_spawnList);
  }
  return static_cast<int>(_spawnList.size());
}

void MonsterSpawner::SpawnViewModel() {
  if (!_monsterFactory) return;
  const engine::Vector2 at{_position.x, _position.y};
  for (const std::string& key : _spawnList) _monsterFactory->CreateWait(key, at, _buffDatas);
}

engine::Task<> MonsterSpawner::StartWaitSpawn() {
  if (!_spawnCts) _spawnCts.emplace(TimeManager::GetCancellationTokenSource());
  if (_spawnGroupData != nullptr && !_spawnGroupData->spawnEffect().empty()) {
    const EffectSkillData effect(
        Tamborel::Table::TableAccess::GetTableEffectData(_spawnGroupData->spawnEffect()), 0.0f, 0.0f, 0.0f,
        std::nullopt);
    EffectFactory::CreateEffect(effect, _position);
  }
  // Held by the routine: the wave loop may let go of the spawner while its monsters come out.
  const std::shared_ptr<MonsterSpawner> self = shared_from_this();
  co_await SpawnWaitViewModel(_spawnCts->Token());
}

engine::Task<> MonsterSpawner::SpawnWaitViewModel(engine::CancellationToken token) {
  if (_spawnGroupData == nullptr) co_return;
  const int delay = Util::GetDelay(_spawnGroupData->interval());
  const int perBatch = _spawnGroupData->spawnCnt();
  const int total = static_cast<int>(_spawnList.size());
  int released = 0;
  // Rounded up: a last, smaller batch is released too, or its monsters would wait for ever and hold
  // the wave open.
  int batches = perBatch <= 0 ? 1 : (total + perBatch - 1) / perBatch;
  while (released < total && batches > 0 && !token.IsCancellationRequested()) {
    if (_isBoss && !co_await engine::Delay(delay, token).SuppressCancellationThrow()) co_return;
    if (!_monsterFactory) co_return;
    const std::vector<ActorViewRef> views = _monsterFactory->CreateWaitView(perBatch);
    for (const ActorViewRef& view : views) MoveMonster(view).Forget();
    released += static_cast<int>(views.size());
    batches -= 1;
    if (!_isBoss && !co_await engine::Delay(delay, token).SuppressCancellationThrow()) co_return;
  }
}

engine::Task<> MonsterSpawner::MoveMonster(ActorViewRef /*view*/) {
  co_return;
}

void MonsterSpawner::Stop() {
  if (_monsterFactory) _monsterFactory->StopFactory();
}

void MonsterSpawner::Dispose() {
  _disposable.Clear();
  if (_spawnCts) TimeManager::StopTimer(_spawnCts);
  if (_monsterFactory) {
    _monsterFactory->Dispose();
    _monsterFactory.reset();
  }
  _spawnList.clear();
}

int MonsterSpawner::DeadCnt() const {
  return _monsterFactory ? _monsterFactory->DeadActorCount() : 0;
}

int MonsterSpawner::Power() const {
  return _monsterFactory ? _monsterFactory->Power().Value() : 0;
}

engine::Task<> TriggerSpawner::MoveMonster(ActorViewRef view) {
  // Two frames: the released view binds its agent to the navigation mesh first.
  if (!co_await engine::DelayFrame(2).SuppressCancellationThrow()) co_return;
  IActorView* released = view.get();
  if (released == nullptr || Resolver() == nullptr) co_return;
  auto* unitManager = Resolver()->TryResolve<UnitManager>();
  const auto unit = std::dynamic_pointer_cast<IUnitViewModel>(released->ActorViewModel());
  if (unitManager == nullptr || !unitManager->PlayerFactory || !unit) co_return;
  const engine::Vector2 centre = unitManager->PlayerFactory->GetCenterPos();
  unit->MoveTarget({centre.x, centre.y, 0.0f}, false);
}
