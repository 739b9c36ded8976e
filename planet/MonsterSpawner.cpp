/*
 * Turns a spawn group into live monsters by driving a MonsterFactory that each Initialize makes
 * anew. SetSpawnGroup fills the shuffled key list; from there SpawnViewModel and StartWaitSpawn
 * park the monsters and release them in batches, or StartSpawn creates them directly on a circle.
 * Both ways share the list, the wave's buffs, the batch size and one cancellation source, and both
 * hand each new view to the virtual MoveMonster. Changes in the factory's two collections feed the
 * spawn count, and Dispose cancels the waits and drops the factory.
 */
#include "planet/MonsterSpawner.h"

#include "actors/BaseUnitViewModel.h"
#include "actors/IUnitViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/UnitManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/EffectSkillData.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Extensions.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/TableStatData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableStat.h"

void MonsterSpawner::Initialize(engine::ResolverRef resolver) {
  BaseSpawner::Initialize(resolver);
  _isBoss = false;
  _spawnCnt = 0;
  SetCheckCnt(0);
  _buffDatas.clear();
  _spawnList.clear();
  // The old subscriptions go before the old factory is disposed, so its emptying cannot be
  // reported as a count of the new group.
  _disposable.Clear();
  if (_monsterFactory) _monsterFactory->Dispose();
  _monsterFactory = std::make_shared<MonsterFactory>(resolver);
  // Waiting and living monsters both count: the map's total holds the wave open until both are gone.
  const std::weak_ptr<MonsterFactory> weakFactory = _monsterFactory;
  // Captures the factory weakly: a shared pointer would let the callback keep alive the very
  // factory whose collections it listens to. Once the factory is gone, a late change leaves the
  // count as it is.
  auto recount = [this, weakFactory](int) {
    if (const auto factory = weakFactory.lock())
      SetSpawnCnt(factory->WaitViewModel().Count() + factory->ActorViews().Count());
  };
  _disposable.Add(_monsterFactory->WaitViewModel().ObserveCountChanged().Subscribe(recount));
  _disposable.Add(_monsterFactory->ActorViews().ObserveCountChanged().Subscribe(recount));
}

// Call it after Initialize, which clears the buffs, and before SpawnViewModel, which passes them
// to the factory. A null wave means no boss and no buffs.
void MonsterSpawner::SetWaveData(const Tamborel::Table::TablePlanetWaveData* waveData) {
  _buffDatas.clear();
  _isBoss = waveData != nullptr && waveData->isBoss();
  if (waveData == nullptr) return;
  for (const std::string& key : waveData->buffStats()) {
    const auto* stat = Tamborel::Table::TableAccess::GetTableStatData(key);
    // An unknown key is logged and skipped, so the wave's other buffs still apply.
    if (stat == nullptr) {
      engine::Debug::LogError("MonsterSpawner: the wave " + waveData->Key() + " names the buff stat \"" +
                              key + "\", which has no Stat row");
      continue;
    }
    AccumulateStat(_buffDatas, stat->statType(), stat->addType(), stat->addValue());
  }
}

int MonsterSpawner::SetSpawnGroup(const std::string& key, float radius) {
  BaseSpawner::SetSpawnGroup(key, radius);
  // The new list replaces the old one; without a pack it is empty and the method returns 0.
  _spawnList = GetSpawnList(GetSpawnPack());
  return static_cast<int>(_spawnList.size());
}

std::vector<std::string> MonsterSpawner::GetSpawnList(const Tamborel::Table::TableSpawnPackData* pack) {
  if (pack == nullptr) return {};
  // Copied first, because the shuffle works in place and the table row is shared.
  std::vector<std::string> list = pack->SpawnKeyList;
  Tamborel::ListExtensions::Shuffle(list);
  return list;
}

engine::Vector3 MonsterSpawner::GetSpawnPosition() const {
  return transform().position();
}

void MonsterSpawner::SpawnViewModel() {
  if (!_monsterFactory) return;
  const engine::Vector3 at = GetSpawnPosition();
  // The buffs go in at creation here, whereas SpawnActor applies them to the finished unit through
  // GlobalBuff.
  for (const std::string& key : _spawnList) _monsterFactory->CreateWait(key, {at.x, at.y}, _buffDatas);
}

int MonsterSpawner::BatchSize() const {
  const int perBatch = SpawnGroupData() ? SpawnGroupData()->spawnCnt() : 0;
  // With 5 monsters, a spawnCnt of 3 gives 3, and 0 or a missing group gives 5. The result is 0
  // only when the list is empty as well, which is why SpawnWaitViewModel tests for it before
  // dividing.
  return perBatch > 0 ? perBatch : static_cast<int>(_spawnList.size());
}

void MonsterSpawner::PlaySpawnEffect() {
  const auto* group = SpawnGroupData();
  if (group == nullptr || group->spawnEffect().empty()) return;
  const EffectSkillData effect(Tamborel::Table::TableAccess::GetTableEffectData(group->spawnEffect()), 0.0f,
                               0.0f, 0.0f, std::nullopt);
  EffectFactory::CreateEffect(effect, GetSpawnPosition());
}

engine::Task<> MonsterSpawner::StartWaitSpawn() {
  // The source is made on first use and then reused by both ways of spawning until Dispose resets
  // it, so one cancel reaches them both.
  if (!_spawnCts) _spawnCts.emplace(TimeManager::GetCancellationTokenSource());
  PlaySpawnEffect();
  co_await SpawnWaitViewModel(_spawnCts->Token());
}

engine::Task<> MonsterSpawner::SpawnWaitViewModel(engine::CancellationToken token) {
  if (SpawnGroupData() == nullptr) co_return;
  const int delay = Util::GetDelay(SpawnGroupData()->interval());
  const int perBatch = BatchSize();
  const int total = static_cast<int>(_spawnList.size());
  int released = 0;
  // Rounded up: a last, smaller batch is released too, or its monsters would wait for ever and hold
  // the wave open.
  int batches = perBatch <= 0 ? 0 : (total + perBatch - 1) / perBatch;
  // The batch count limits the loop even when CreateWaitView returns fewer views than asked for.
  // With 7 monsters in threes, (7 + 2) / 3 gives 3 batches, of 3, 3 and 1.
  while (released < total && batches > 0 && !token.IsCancellationRequested()) {
    // A boss wave waits before each batch, so the boss appears one interval after the start. Other
    // waves wait after each batch, the last included, and so complete one interval after the final
    // release.
    if (_isBoss && !co_await engine::Delay(delay, token).SuppressCancellationThrow()) co_return;
    // Tested again after the wait, during which Dispose may have reset the factory.
    if (!_monsterFactory) co_return;
    const std::vector<ActorViewRef> views = _monsterFactory->CreateWaitView(perBatch);
    // Not awaited: the monsters' walks must not hold up the interval to the next batch.
    for (const ActorViewRef& view : views) MoveMonster(view).Forget();
    released += static_cast<int>(views.size());
    batches -= 1;
    if (!_isBoss && !co_await engine::Delay(delay, token).SuppressCancellationThrow()) co_return;
  }
}

engine::Task<> MonsterSpawner::StartSpawn() {
  co_await BaseSpawner::StartSpawn();
  if (!_spawnCts) _spawnCts.emplace(TimeManager::GetCancellationTokenSource());
  PlaySpawnEffect();
  co_await SpawnActor(_spawnCts->Token());
}

// The index i moves in two places: the inner loop advances it for each monster but the last of a
// full batch, and the end of the outer loop steps past that last one. Five monsters in twos come
// out as indices 0 and 1, then 2 and 3, then 4.
engine::Task<> MonsterSpawner::SpawnActor(engine::CancellationToken token) {
  if (SpawnGroupData() == nullptr) co_return;
  const int delay = Util::GetDelay(SpawnGroupData()->interval());
  const int perBatch = BatchSize();
  const int count = static_cast<int>(_spawnList.size());
  _spawnCnt = 0;
  int i = 0;
  while (i < count && !token.IsCancellationRequested()) {
    if (!_monsterFactory) co_return;
    const engine::Vector3 centre = GetSpawnPosition();
    for (int j = 0; j < perBatch && i < count; ++j) {
      _spawnCnt = i + 1;
      // One at a time lands anywhere on the circle; a batch stands evenly round it.
      const engine::Vector2 pos = perBatch == 1 && count > 1
                                      ? Util::GetRandomPointOnCircle(centre, Radius())
                                      : Util::GetDistributedPointsOnCircle(centre, Radius(), perBatch, j);
      const ActorViewRef view = _monsterFactory->Create(_spawnList[static_cast<size_t>(i)], pos);
      if (IActorView* made = view.get()) {
        if (auto unit = std::dynamic_pointer_cast<BaseUnitViewModel>(made->ActorViewModel()))
          unit->GlobalBuff(_buffDatas);
        MoveMonster(view).Forget();
      }
      if (j < perBatch - 1) i += 1;
    }
    // After a short last batch i already equals count and no wait follows. After a full one it is
    // still count - 1 (3 for four monsters in twos), so one more interval passes before the task
    // completes.
    if (i < count && !co_await engine::Delay(delay, token).SuppressCancellationThrow()) co_return;
    i += 1;
  }
}

engine::Task<> MonsterSpawner::MoveMonster(ActorViewRef /*view*/) {
  co_return;
}

void MonsterSpawner::DeadAll() {
  if (!_monsterFactory) return;
  // Works on a copy, since killing and removing monsters can change the live collection during the
  // walk. Handles in the copy may meanwhile have lost their view, hence the null test.
  const std::vector<ActorViewRef> views(_monsterFactory->ActorViews().begin(),
                                        _monsterFactory->ActorViews().end());
  for (const ActorViewRef& view : views) {
    IActorView* live = view.get();
    if (!live) continue;
    const ActorViewModelPtr viewModel = live->ActorViewModel();
    if (!viewModel) continue;
    viewModel->OnDead().Execute();
    _monsterFactory->RemoveActiveActor(viewModel);
  }
}

void MonsterSpawner::Stop() {
  if (_monsterFactory) _monsterFactory->StopFactory();
}

// A spawn coroutine that resumes after this finds its wait cancelled or the factory null, and
// returns without creating more monsters.
void MonsterSpawner::Dispose() {
  BaseSpawner::Dispose();
  // Dropped, not only cancelled: a pooled spawner's next release makes a source of its own.
  TimeManager::StopTimer(_spawnCts);
  _spawnCts.reset();
  if (_monsterFactory) {
    _monsterFactory->Dispose();
    _monsterFactory.reset();
  }
  _spawnList.clear();
}

IActorView* MonsterSpawner::FindTarget(const std::string& key) {
  if (!_monsterFactory) return nullptr;
  for (const ActorViewRef& view : _monsterFactory->ActorViews()) {
    IActorView* live = view.get();
    // The first live view whose model has the key wins; several monsters of one kind can share a
    // key.
    if (live && live->ActorViewModel() && live->ActorViewModel()->Key() == key) return live;
  }
  return nullptr;
}

int MonsterSpawner::DeadCnt() const {
  return _monsterFactory ? _monsterFactory->DeadActorCount() : 0;
}

int MonsterSpawner::Power() const {
  return _monsterFactory ? _monsterFactory->Power().Value() : 0;
}

engine::Task<> MonsterSpawner::MoveToSquad(ActorViewRef view, int orders) {
  // The spawner may go back to its pool while the monster walks; it is tested after every wait.
  const engine::Ref<MonsterSpawner> self(this);
  for (int order = 0; order < orders; ++order) {
    // The wait comes before the order, so two orders fall two and four frames after the release.
    // The handle to the spawner must be tested before Resolver() or another member is touched.
    if (!co_await engine::DelayFrame(2).SuppressCancellationThrow() || !self) co_return;
    IActorView* released = view.get();
    if (released == nullptr || Resolver() == nullptr) co_return;
    // Looked up anew in each round, because the scope or the squad's factory may have gone during
    // the wait.
    auto* unitManager = Resolver()->TryResolve<UnitManager>();
    const auto unit = std::dynamic_pointer_cast<IUnitViewModel>(released->ActorViewModel());
    if (unitManager == nullptr || !unitManager->PlayerFactory || !unit) co_return;
    const engine::Vector2 centre = unitManager->PlayerFactory->GetCenterPos();
    unit->MoveTarget({centre.x, centre.y, 0.0f}, false);
  }
}

engine::Task<> TriggerSpawner::MoveMonster(ActorViewRef view) {
  // A second order once the squad has moved on from where the first one found it.
  co_await MoveToSquad(std::move(view), 2);
}

void RegisterSpawnerTemplates() {
  engine::Templates::Register("TriggerSpawner",
                              [](engine::GameObject& root) { root.AddComponent<TriggerSpawner>(); });
}
