/*
 * Makes a spawner's monsters either with a view at once or as queued view models that receive one
 * later. Both ways share MakeViewModel, which applies the factory's buffs and watches the power,
 * and BindAndList, which raises the unit manager's count and _counted together. A death fades the
 * view before lowering the counts and releasing it; Dispose settles what is still counted. Power
 * is lazy: changes only set _powerDue, and SettlePower takes the sum.
 */
#include "actors/MonsterFactory.h"

#include <algorithm>
#include <utility>

#include "actors/MonsterModel.h"
#include "actors/MonsterViewModel.h"
#include "actors/UnitManager.h"
#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "planet/PlanetBattle.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TableStatData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableUnit.h"

namespace {
// How far either way a queued or created monster is jittered before it is snapped to the mesh.
constexpr float kSpawnJitter = 0.5f;
}  // namespace

MonsterFactory::MonsterFactory(engine::ResolverRef container) : UnitFactory(std::move(container)) {
  StatDataMap<StatType>& buffs = BuffDatas();
  buffs.clear();
  if (engine::IObjectResolver* const resolver = Container()) {
    // A resolved row of another table type casts to null, and the planet's buffs are then skipped.
    if (const auto* planet = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
            resolver->TryResolve<Tamborel::Table::ITableData>())) {
      if (const auto* difficulty = planet->TablePlanetDftData) {
        for (const std::string& key : difficulty->buffStats()) {
          const auto* stat = Tamborel::Table::TableAccess::GetTableStatData(key);
          if (stat == nullptr) {
            engine::Debug::LogError("MonsterFactory: the planet's buff stat \"" + key + "\" has no Stat row");
            continue;
          }
          AccumulateStat(buffs, stat->statType(), stat->addType(), stat->addValue());
        }
      }
    }
    if (const auto* battle = resolver->TryResolve<PlanetBattle>()) {
      for (const auto& [type, modifier] : battle->EnemyBuffDatas()) {
        if (!modifier) continue;
        // A zero entry is made only for a type not yet in the map, so sums from the planet's rows
        // are kept.
        if (!buffs.TryGet(type)) buffs.insert_or_assign(type, std::make_shared<StatData>(0.0f, 0.0f));
        if (modifier->Add() != 0.0f) AccumulateStat(buffs, type, AddType::Add, modifier->Add());
        if (modifier->Multi() != 0.0f) AccumulateStat(buffs, type, AddType::Multi, modifier->Multi());
      }
    }
  }
  // Plain member functions through a raw this: the subscriptions end with the factory (Dispose or
  // destructor), before this is gone.
  _countSubscriptions.push_back(
      _waitViewModel.ObserveCountChanged().Subscribe([this](int) { UpdatePower(); }));
  _countSubscriptions.push_back(ActorViews().ObserveCountChanged().Subscribe([this](int) { UpdatePower(); }));
  _countSubscriptions.push_back(DeadViews().ObserveCountChanged().Subscribe([this](int) { UpdatePower(); }));
}

// Covers a factory dropped without Dispose, since the callbacks hold a raw this; after Dispose the
// list is already empty.
MonsterFactory::~MonsterFactory() {
  for (engine::Subscription& subscription : _countSubscriptions) subscription.Dispose();
}

std::shared_ptr<MonsterViewModel> MonsterFactory::MakeViewModel(const std::string& key) {
  auto model = ActorModel::Create<MonsterModel>(key, ::Team::Enemy);
  // shared_from_this needs a factory already owned by a shared_ptr, so this method cannot be
  // called from the constructor.
  auto viewModel = std::make_shared<MonsterViewModel>(
      model,
      std::static_pointer_cast<IActorFactory>(std::static_pointer_cast<ActorFactory>(shared_from_this())));
  // Monsters made here carry the factory's ID, so it does not tell them apart.
  viewModel->SetID(ID());
  if (Container()) Container()->Inject(*viewModel);
  viewModel->Power().Subscribe([this](int) { UpdatePower(); }, [this] { UpdatePower(); }).AddTo(Disposable());
  viewModel->GlobalBuff(BuffDatas());
  return viewModel;
}

void MonsterFactory::CreateWait(const std::string& key, engine::Vector2 pos,
                                const StatDataMap<StatType>& buff) {
  const auto* unitData = Tamborel::Table::TableAccess::GetTableUnitData(key);
  if (unitData == nullptr) {
    engine::Debug::LogError("MonsterFactory: no Unit row \"" + key + "\"");
    return;
  }
  const std::shared_ptr<MonsterViewModel> viewModel = MakeViewModel(unitData->Key());
  viewModel->GlobalBuff(buff);
  // Jittered once, here: CreateWaitView later creates and warps the view at this stored position.
  viewModel->SetPosition(Util::GetNearNavmeshPos(pos, kSpawnJitter));
  _waitViewModel.Add(viewModel);
}

void MonsterFactory::BindAndList(const ActorViewRef& view, const ActorViewModelPtr& viewModel,
                                 engine::Vector2 warpTo) {
  view->Initialize(viewModel, WorldUICanvas());
  viewModel->OnWarp().Execute(warpTo);
  AddLivingView(view);
  if (UnitManager* unitManager = GetUnitManager())
    unitManager->SetMonsterCount(unitManager->MonsterCount() + 1);
  ++_counted;
}

std::vector<ActorViewRef> MonsterFactory::CreateWaitView(int count) {
  std::vector<ActorViewRef> made;
  std::vector<ActorViewModelPtr> given;
  for (int i = 0; i < count && i < _waitViewModel.Count(); ++i) {
    // Nothing leaves the queue during the loop, so the indexes hold. A failed attempt still uses
    // up one of count: with A, B, C queued, count 2 and no view for A, only B gets one.
    const ActorViewModelPtr viewModel = _waitViewModel[i];
    const auto* unitData = Tamborel::Table::TableAccess::GetTableUnitData(viewModel->Key());
    // The base version is named because this class's override would make a second view model.
    const ActorViewRef view = UnitFactory::Create(unitData, viewModel->Position());
    if (!view) continue;
    BindAndList(view, viewModel, viewModel->Position());
    made.push_back(view);
    given.push_back(viewModel);
  }
  // Exactly the monsters that got a view leave the queue; one the pool had nothing for keeps waiting
  // and can never be given a second view.
  for (const ActorViewModelPtr& viewModel : given) _waitViewModel.Remove(viewModel);
  return made;
}

ActorViewRef MonsterFactory::Create(const Tamborel::Table::TableUnitData* unitData, engine::Vector2 pos) {
  const ActorViewRef view = UnitFactory::Create(unitData, pos);
  // Checked before MakeViewModel, so an empty pool costs no view model or power subscription.
  if (!view) return nullptr;
  const std::shared_ptr<MonsterViewModel> viewModel = MakeViewModel(unitData->Key());
  BindAndList(view, viewModel, Util::GetNearNavmeshPos(pos, kSpawnJitter));
  return view;
}

void MonsterFactory::UpdatePower() {
  if (!_disposed) _powerDue = true;
}

engine::ReactiveProperty<int>& MonsterFactory::Power() {
  SettlePower();
  return UnitFactory::Power();
}

void MonsterFactory::SettlePower() {
  if (!_powerDue || _disposed) return;
  // Cleared before SetValue, so an observer that reads Power() again finds nothing due and does
  // not re-enter the sum.
  _powerDue = false;
  int sum = 0;
  const auto add = [&sum](const ActorViewModelPtr& viewModel) {
    // The dead add nothing: living views of 120 and 50, a dead one of 80 and a queued 30 give 200.
    if (viewModel && viewModel->State() != ActorState::Dead) sum += viewModel->Power().Value();
  };
  // Read through each view's own share.
  for (const ActorViewRef& view : ActorViews()) {
    if (view) add(view->ActorViewModel());
  }
  for (const ActorViewModelPtr& viewModel : _waitViewModel) add(viewModel);
  UnitFactory::Power().SetValue(sum);
}

bool MonsterFactory::AddActiveActor(const ActorViewModelPtr& actorViewModel) {
  UnitFactory::AddActiveActor(actorViewModel);
  // The loop starts only from a standstill, so a second active monster does not restart it. The
  // result tells whether the loop runs, not whether the actor was added.
  if (!ActiveActors().empty() && !IsRunning()) ExecuteBt();
  return IsRunning();
}

bool MonsterFactory::RemoveActiveActor(const ActorViewModelPtr& actorViewModel) {
  UnitFactory::RemoveActiveActor(actorViewModel);
  if (ActiveActors().empty() && IsRunning()) StopBt();
  return !IsRunning();
}

void MonsterFactory::Dead(const ActorViewRef& deadView) {
  UnitFactory::Dead(deadView);
  FadeAndRelease(deadView).Forget();
}

// The view is taken by value, so the coroutine keeps its own reference across the wait.
engine::Task<> MonsterFactory::FadeAndRelease(ActorViewRef view) {
  // Weak, so a running fade does not keep the factory alive.
  const std::weak_ptr<ActorFactory> self = weak_from_this();
  const UnitManager* unitManager = GetUnitManager();
  const float fadeTime = unitManager ? unitManager->FadeTime : 7.0f;
  const ActorViewModelPtr viewModel = view->ActorViewModel();
  const bool enemy = viewModel && viewModel->Team() == ::Team::Enemy;
  // False when the factory went away or released the view itself meanwhile.
  if (!co_await FadeOut(view, fadeTime)) co_return;
  // expired() must be tested first, because _disposed is a member of a factory that may be gone.
  if (self.expired() || _disposed) co_return;
  if (enemy) {
    if (UnitManager* manager = GetUnitManager()) manager->SetMonsterCount(manager->MonsterCount() - 1);
  }
  --_counted;
  // Unbound before release, so the pool's next owner does not receive the dead monster's view
  // model.
  view->Destroy();
  ReleaseView(view);
  RemoveDeadView(view);
}

void MonsterFactory::Dispose() {
  if (_disposed) return;
  // Must come first: it does nothing once _disposed is set, and it reads the views that the base
  // is about to release.
  SettlePower();
  UnitFactory::Dispose();
  // A fade that resumes later stops at this flag, as the subtraction below already covers its
  // monster: 5 on the manager less 2 counted here leaves 3.
  _disposed = true;
  // Monsters released with the factory leave the count too, or it would only grow over a battle.
  if (UnitManager* unitManager = GetUnitManager(); unitManager && _counted > 0)
    unitManager->SetMonsterCount(std::max(0, unitManager->MonsterCount() - _counted));
  _counted = 0;
  // Queued monsters never got a view: their mana loops end here with them.
  for (int i = _waitViewModel.Count() - 1; i >= 0; --i) {
    const ActorViewModelPtr viewModel = _waitViewModel[i];
    viewModel->Dispose();
    viewModel->Destroy();
  }
  // Count changes raised here are ignored, because UpdatePower marks nothing once _disposed is
  // set.
  _waitViewModel.Clear();
  for (engine::Subscription& subscription : _countSubscriptions) subscription.Dispose();
  _countSubscriptions.clear();
}
