/*
 * Builds the pools as child objects of one manager and decides which template names each pool is
 * given to preload. Awake creates the pools that are missing and hands each its spawn list, taken
 * from fixed names, from table rows or from both; Initialize later calls Init on them a frame
 * apart. The static accessors go through the manager's instance on each call and give null when
 * there is none. PoolIndex, kPoolNames, Kind and the arrays in Awake and Pools are tied together
 * by position alone, so their orders have to match. AutoRelease hands an object back to the UI
 * pool after a timed wait.
 */
#include "app/PoolManager.h"

#include <string>
#include <unordered_set>

#include "app/Util.h"
#include "app/WorldUIPool.h"
#include "engine/core/Log.h"
#include "engine/task/Waits.h"
#include "tables/TableBuildingData.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/TableEffectData.h"
#include "tables/TableProjectileData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableBuilding.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tables/generated/TableAccess_TableUnit.h"

namespace {

// Has to keep the order of PoolManager::Kind, because the switches below cast a Kind to int and
// compare it with these values. kPoolCount stays last, so that it equals the number of pools (7)
// and can size the arrays.
enum PoolIndex { kUnit, kProjectile, kObj, kUI, kWorldUI, kEffect, kBuilding, kPoolCount };

const char* const kPoolNames[kPoolCount] = {"UnitPool",    "ProjectilePool", "ObjPool",     "UIPool",
                                            "WorldUIPool", "EffectPool",     "BuildingPool"};

const std::vector<std::string> kObjKeys = {"Capsule_00", "TriggerSpawner", "EscapeObj", "UnitObj",
                                           "WeaponObj",  "SkillObj",       "ItemObj"};
const std::vector<std::string> kUIKeys = {
    "BaseItemCell",   "BattleInfoCell", "AbilityCell",     "ArtifactSelectCell", "DrawRateCell",
    "DrawItemCell",   "PlanetItemCell", "ProductItemCell", "QuestCell",          "ShopGemCell",
    "StatisticCell",  "UnitCostCell",   "ToastUI",         "ToastUI_Icon",       "MergeToastUI",
    "NotiUI",         "NotiUI_Unit",    "NotiUI_Skill",    "ArtifactUI",         "ToolTipUI",
    "TutorialFinger", "FlowImage",      "Fx_LevelUP"};
const std::vector<std::string> kWorldUIKeys = {"WorldUI_ProgressBar", "WorldUI_ProgressBar_Star",
                                               "WorldUI_ProgressCircle", "WorldUI_Text", "WorldUI_TextAnim"};
const std::vector<std::string> kEffectKeys = {"Fx_ObjDrop_01", "Fx_ObjDrop_02", "Fx_ObjDrop_03",
                                              "Fx_ObjDrop_04"};

// Appends a name the first time it is seen and skips empty ones; insert().second is true only for
// a new name. A name that turns up again keeps the preload count it was first given.
void AddUnique(std::vector<PoolData>& list, std::unordered_set<std::string>& seen, const std::string& name,
               int preload) {
  if (!name.empty() && seen.insert(name).second) list.emplace_back(name, preload);
}

// `field` points to a row's getter, so one loop serves tables of different row types. Rows that
// share a prefab still give a single entry, and a null dictionary adds nothing.
template <class Dictionary, class Field>
void AddFromTable(std::vector<PoolData>& list, std::unordered_set<std::string>& seen, const Dictionary* rows,
                  Field field, int preload) {
  if (!rows) return;
  for (const auto& [key, row] : *rows) AddUnique(list, seen, (row.*field)(), preload);
}

}  // namespace

const std::vector<std::string>& PoolManager::FixedKeys(Kind kind) {
  // Kinds without fixed names share this one empty list, since the method returns a reference and
  // needs something that outlives the call.
  static const std::vector<std::string> kNone;
  switch (static_cast<int>(kind)) {
    case kObj:
      return kObjKeys;
    case kUI:
      return kUIKeys;
    case kWorldUI:
      return kWorldUIKeys;
    case kEffect:
      return kEffectKeys;
    default:
      return kNone;
  }
}

std::vector<PoolData> PoolManager::DefaultSpawnList(Kind kind) {
  using namespace Tamborel::Table;
  std::vector<PoolData> list;
  std::unordered_set<std::string> seen;
  const auto addAll = [&](const std::vector<std::string>& keys, int preload) {
    for (const std::string& k : keys) AddUnique(list, seen, k, preload);
  };
  switch (static_cast<int>(kind)) {
    case kUnit:
      AddFromTable(list, seen, TableAccess::GetTableUnitDictionary(), &TableUnitData::prefab, 10);
      break;
    case kProjectile:
      AddFromTable(list, seen, TableAccess::GetTableProjectileDictionary(), &TableProjectileData::prefab, 20);
      break;
    case kObj:
      // The fixed names go in before the table's, which settles the order of the list: a capsule
      // group that names "Capsule_00" adds nothing, because that name is already in `seen`.
      addAll(kObjKeys, 5);
      // The capsules that capsule groups drop, by the template each group names.
      AddFromTable(list, seen, TableAccess::GetTableCapsuleGroupDictionary(), &TableCapsuleGroupData::prefab,
                   5);
      break;
    case kUI:
      addAll(kUIKeys, 5);
      break;
    case kWorldUI:
      addAll(kWorldUIKeys, 30);
      break;
    case kEffect:
      AddFromTable(list, seen, TableAccess::GetTableEffectDictionary(), &TableEffectData::prefab, 10);
      addAll(kEffectKeys, 10);
      break;
    case kBuilding:
      AddFromTable(list, seen, TableAccess::GetTableBuildingDictionary(), &TableBuildingData::prefab, 5);
      break;
    default:
      break;
  }
  return list;
}

void PoolManager::Awake() {
  MonoSingletonWithCreateDontDestory<PoolManager>::Awake();
  engine::Ref<Pool>* fields[kPoolCount] = {&_unitPool,    &_projectilePool, &_objPool,     &_uiPool,
                                           &_worldUIPool, &_effectPool,     &_buildingPool};
  for (int i = 0; i < kPoolCount; ++i) {
    // A pool that is already set is kept with its spawn list, so a repeated Awake makes no second
    // holder.
    if (*fields[i]) continue;
    engine::GameObject* holder = engine::GameObject::Create(kPoolNames[i], &transform());
    // The leading :: is needed: inside this class WorldUIPool means the static accessor, which
    // hides the type of the same name.
    Pool* pool = i == kWorldUI ? holder->AddComponent<::WorldUIPool>() : holder->AddComponent<Pool>();
    pool->SpawnList = DefaultSpawnList(static_cast<Kind>(i));
    *fields[i] = pool;
  }
}

// `field` selects one of the manager's pool members, so that the named accessors share a single
// null check.
Pool* PoolManager::PoolAt(engine::Ref<Pool> PoolManager::*field) {
  PoolManager* manager = Instance();
  return manager ? (manager->*field).get() : nullptr;
}

Pool* PoolManager::PoolOf(Kind kind) {
  PoolManager* manager = Instance();
  // The kind serves as an index into Pools(): Kind::Effect is 5 and picks _effectPool, the sixth
  // entry. Reordering either side alone would hand out the wrong pool.
  return manager ? manager->Pools()[static_cast<size_t>(kind)].get() : nullptr;
}

std::array<engine::Ref<Pool>, 7> PoolManager::Pools() const {
  return {_unitPool, _projectilePool, _objPool, _uiPool, _worldUIPool, _effectPool, _buildingPool};
}

Pool* PoolManager::UnitPool() {
  return PoolAt(&PoolManager::_unitPool);
}
Pool* PoolManager::ProjectilePool() {
  return PoolAt(&PoolManager::_projectilePool);
}
Pool* PoolManager::ObjPool() {
  return PoolAt(&PoolManager::_objPool);
}
Pool* PoolManager::UIPool() {
  return PoolAt(&PoolManager::_uiPool);
}
Pool* PoolManager::WorldUIPool() {
  return PoolAt(&PoolManager::_worldUIPool);
}
Pool* PoolManager::EffectPool() {
  return PoolAt(&PoolManager::_effectPool);
}
Pool* PoolManager::BuildingPool() {
  return PoolAt(&PoolManager::_buildingPool);
}

engine::Task<> PoolManager::Initialize() {
  const engine::CancellationToken token = destroyCancellationToken();
  // The loop runs over a copy of the references, so it does not read the manager's fields again
  // after a wait. An empty entry still costs its frame, which makes eight yields in all: one for
  // each of the seven entries and the last one.
  const auto pools = Pools();
  for (const engine::Ref<Pool>& pool : pools) {
    if (pool) pool->Init();
    co_await engine::Yield(engine::LoopPhase::Update, token);
  }
  // A full garbage collection stood here; memory is freed as objects go, so only the frame remains.
  co_await engine::Yield(engine::LoopPhase::Update, token);
}

void PoolManager::ReleaseAll() {
  const auto pools = Pools();
  for (const engine::Ref<Pool>& pool : pools) {
    if (pool) pool->ReleaseAll();
  }
}

// Reads _lifeTime once, so it has to be set before this call; a later change does not affect a
// timer that is already running.
void AutoRelease::StartRelease() {
  // A life time that whole milliseconds cannot hold (huge, or not a number) is clamped, not cast.
  const int ms = Util::GetDelay(_lifeTime);
  const engine::Ref<AutoRelease> self(this);
  // The instance may be gathered (the pools' ReleaseAll) and handed to a new owner during the wait:
  // only the taking that started this timer is returned.
  const uint32_t generation = Pool::Generation(*this);
  // The lambda captures nothing and takes its values as parameters, because a coroutine keeps its
  // parameters in its own frame, while captures would live in the lambda object, which is gone
  // once this statement ends.
  [](engine::Ref<AutoRelease> me, int wait, uint32_t taking,
     engine::CancellationToken token) -> engine::Task<> {
    co_await engine::Delay(wait, token);
    // Gives up when the object no longer exists or has changed hands: a timer started at
    // generation 4 does nothing once the object's generation reads 5. Without this test an old
    // timer would take the object from its new owner.
    if (!me || Pool::Generation(*me) != taking) co_return;
    if (Pool* ui = PoolManager::UIPool()) ui->Release(me.get());
  }(self, ms, generation, destroyCancellationToken())
                                             .Forget();
}
