/*
 * Creates the player's units and keeps them in two groups: the squad, held in the base class's
 * living and active lists, and the AI units, held in a list of their own with their own behaviour
 * loop. Create sorts a unit into its group and starts the loop that ticks it; dead AI units leave
 * their list, fade and go back to the pool. Buffs, merges and revivals act on the squad, while
 * group orders such as escape and appear address both groups. Coroutines here check after each
 * wait that the factory still exists before they touch its members.
 */
#include "actors/PlayerFactory.h"

#include "actors/HelperUnits.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "actors/BaseUnitView.h"
#include "actors/PlayerModel.h"
#include "actors/PlayerViewModel.h"
#include "actors/ShooterView.h"
#include "actors/ShooterViewModel.h"
#include "actors/UnitManager.h"
#include "app/TimeManager.h"
#include "combat/ai/ActionNode.h"
#include "combat/ai/BehaviourActions.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/ConditionNode.h"
#include "combat/ai/Decorator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tables/TableAbilityData.h"
#include "tables/TableStatData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableAbility.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "userdata/UserDataDefault.h"

namespace {

// The pause between two passes of the AI loop, so at most about ten passes a second.
constexpr int kTreeStepMs = 100;

float SquaredLength(engine::Vector2 v) {
  return v.x * v.x + v.y * v.y;
}
float Dot(engine::Vector2 a, engine::Vector2 b) {
  return a.x * b.x + a.y * b.y;
}
engine::Vector2 Scaled(engine::Vector2 v, float s) {
  return {v.x * s, v.y * s};
}
// The threshold keeps a near-zero vector from being divided by its length. (3, 4) has length 5 and
// gives (0.6, 0.8).
engine::Vector2 NormalizedOrZero(engine::Vector2 v) {
  const float length = std::sqrt(SquaredLength(v));
  return length <= 0.00001f ? engine::Vector2() : Scaled(v, 1.0f / length);
}
// The projection of v on onto; (0, 0) when onto has no length.
engine::Vector2 Project(engine::Vector2 v, engine::Vector2 onto) {
  // For v = (3, 4) and onto = (10, 0) the dot product is 30 and the squared length 100, so onto is
  // scaled by 0.3 to (3, 0).
  const float a = SquaredLength(onto);
  return a == 0.0f ? engine::Vector2() : Scaled(onto, Dot(onto, v) / a);
}

ActorViewModelPtr ViewModelOf(const ActorViewRef& view) {
  return view ? view->ActorViewModel() : nullptr;
}

// Null for a missing view, for a view without a view model and for a view model of another kind,
// so callers need a single check.
std::shared_ptr<BaseUnitViewModel> UnitOf(const ActorViewRef& view) {
  return std::dynamic_pointer_cast<BaseUnitViewModel>(ViewModelOf(view));
}

// Group orders leave out the dead and the turrets, as well as views that have no view model.
bool WalksWithTheGroup(const ActorViewRef& view) {
  const ActorViewModelPtr viewModel = ViewModelOf(view);
  return viewModel && viewModel->State() != ActorState::Dead && viewModel->UnitType() != ::UnitType::Turret;
}

}  // namespace

PlayerFactory::PlayerFactory(engine::IObjectResolver& container) : PlayerFactory(container.Handle()) {}

PlayerFactory::PlayerFactory(engine::ResolverRef container) : UnitFactory(std::move(container)) {
  // Deaths and revivals change the squad's power.
  DeadViews().ObserveCountChanged().Subscribe([this](int) { UpdatePower(); }).AddTo(_deadCountSubscription);
  // No unit has been created at this point, so the call just fills the table that Create later
  // hands to squad units.
  UpdateBuff();
}

// Stops the AI loop directly instead of through StopAIBt, which would also send the AI units an
// Idle. EndEscape then puts the time scale back if an escape was still under way.
PlayerFactory::~PlayerFactory() {
  if (_aiBtCts) {
    engine::CancellationTokenSource cts = *_aiBtCts;
    _aiBtCts.reset();
    TimeManager::StopTimer(cts);
  }
  EndEscape();
}

// Returns null when the row is missing, when an AI unit is not wanted at the moment, or when any
// step throws. An exception never leaves this method: it is logged, and what was built so far is
// taken down again.
ActorViewRef PlayerFactory::Create(const Tamborel::Table::TableUnitData* unitData, engine::Vector2 pos) {
  ActorViewRef view;
  std::shared_ptr<PlayerViewModel> viewModel;
  try {
    // After Dispose a new group takes the subscriptions of the units made from now on.
    if (!_disposable || _disposable->IsDisposed())
      _disposable = std::make_unique<engine::CompositeDisposable>();
    if (unitData == nullptr) return nullptr;
    // The match is case-sensitive and may sit anywhere in the key. It decides the group, the buffs
    // and the loop of the unit.
    const bool isAI = unitData->Key().find("AI") != std::string::npos;
    // AI units are made only while the battle is in Play. Without a container or a map there is no
    // state to ask, and creation goes on.
    if (isAI && Container() != nullptr) {
      if (const PlanetMap* map = Container()->TryResolve<PlanetMap>();
          map && map->BattleState() != PlanetState::Play)
        return nullptr;
    }
    view = UnitFactory::Create(unitData, pos);
    if (!view) return nullptr;

    // The row's kind (its AI variant for an AI key) decides the model and the view model.
    viewModel = MakePlayerUnit(*unitData, isAI, weak_from_this()).ViewModel;
    // Injection comes before Initialize, so the view is bound to a view model that already has its
    // dependencies.
    if (Container() != nullptr) Container()->Inject(*viewModel);
    if (!isAI) viewModel->GlobalBuff(BuffDatas());
    view->Initialize(viewModel, WorldUICanvas());
    viewModel->OnWarp().Execute(pos);

    if (isAI) {
      _actorAIView.Add(view);
      // The AI loop ends itself once its list is empty, so the first AI unit after such a pause
      // has to start it again. The view is added first; otherwise the new loop could find an empty
      // list and stop at once.
      if (!_aiBtCts) {
        _aiBtCts = TimeManager::GetCancellationTokenSource();
        RunAIBt(_aiBtCts->Token()).Forget();
      }
    } else {
      AddLivingView(view);
      AddActiveActor(viewModel);
      // The loop may have been stopped while the squad was empty. ExecuteBt is called after the
      // unit has been listed, so the first pass can already find it.
      if (!IsRunning()) ExecuteBt();
      // The squad's power is recomputed on each new value and also when the stream completes. The
      // subscription belongs to the group that Dispose ends.
      viewModel->Power()
          .Subscribe([this](int) { UpdatePower(); }, [this] { UpdatePower(); })
          .AddTo(*_disposable);
    }
    return view;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("PlayerFactory: creating \"") + (unitData ? unitData->Key() : "") +
                            "\" failed: " + e.what());
  } catch (...) {
    engine::Debug::LogError(std::string("PlayerFactory: creating \"") + (unitData ? unitData->Key() : "") +
                            "\" failed");
  }
  // Nothing half-built stays behind: the view leaves the lists and goes back to the pool, and the view
  // model's routines (the mana loop) end with it.
  if (view) {
    // The exception may have come from either branch, so the view is taken out of both lists
    // before it goes back to the pool.
    LivingList().Remove(view);
    _actorAIView.Remove(view);
    DestroyAndReleaseView(view);
  }
  if (viewModel) {
    RemoveActiveActor(viewModel);
    viewModel->Dispose();
    viewModel->Destroy();
  }
  return nullptr;
}

// Destroy comes first, so the view has let go of its unit before the pool can hand it out again.
void PlayerFactory::DestroyAndReleaseView(const ActorViewRef& view) {
  if (!view) return;
  view->Destroy();
  ReleaseView(view);
}

// Rebuilds the buff table from nothing, from the user's abilities and then the battle's unit
// buffs, and applies it to the active units. Call it again after either source changes.
void PlayerFactory::UpdateBuff() {
  StatDataMap<StatType>& buffs = BuffDatas();
  buffs.clear();
  if (Container() != nullptr) {
    if (const auto* userData = Container()->TryResolve<UserDataDefault>()) {
      for (const auto& [abilityKey, count] : userData->GetAbilityDic()) {
        if (count == 0) continue;
        const auto* ability = Tamborel::Table::TableAccess::GetTableAbilityData(abilityKey);
        const auto* stat =
            ability ? Tamborel::Table::TableAccess::GetTableStatData(ability->stat()) : nullptr;
        if (stat == nullptr) continue;
        // An ability owned several times counts that often: an addValue of 5 with a count of 3
        // contributes 15.
        AccumulateStat(buffs, stat->statType(), stat->addType(),
                       stat->addValue() * static_cast<float>(count));
      }
    }
    if (const auto* battle = Container()->TryResolve<PlanetBattle>()) {
      for (const auto& [statType, statData] : battle->UnitBuffDatas()) {
        // The entry is created even if the battle holds no data for this stat, so the stat is then
        // present with zeros. Existing entries are added to, not replaced.
        if (!buffs.TryGet(statType)) buffs.insert_or_assign(statType, std::make_shared<StatData>(0.0f, 0.0f));
        if (!statData) continue;
        StatData& entry = **buffs.TryGet(statType);
        if (statData->Add() != 0.0f) entry.AddByType(AddType::Add, statData->Add());
        if (statData->Multi() != 0.0f) entry.AddByType(AddType::Multi, statData->Multi());
      }
    }
  }
  for (const ActorViewModelPtr& viewModel : ActiveActors()) {
    auto unit = std::dynamic_pointer_cast<BaseUnitViewModel>(viewModel);
    if (!unit) continue;
    // The old buffs must go first, or each rebuild would stack on top of the previous one.
    unit->BuffClear();
    unit->GlobalBuff(buffs);
  }
}

engine::Vector2 PlayerFactory::GetCenterPos() {
  const engine::Vector2 center = ActorFactory::GetCenterPos();
  // A centre of exactly (0, 0) is read as "no centre", and the last known one is returned. If the
  // squad was last at (12, 5) and the base now answers (0, 0), callers still get (12, 5).
  if (center.x == 0.0f && center.y == 0.0f) return {_lastPos.x, _lastPos.y};
  _lastPos = {center.x, center.y, 0.0f};
  return center;
}

// Searches the squad alone and returns the first match in list order; AI units are not found here.
ActorViewRef PlayerFactory::GetPlayer(const std::string& key) const {
  for (const ActorViewRef& view : ActorViews()) {
    const ActorViewModelPtr viewModel = ViewModelOf(view);
    if (viewModel && viewModel->Key() == key) return view;
  }
  return nullptr;
}

// Counts squad and AI units together. GetPlayerCountInSquad leaves the AI units out, which is what
// the merge checks need.
int PlayerFactory::GetPlayerCount(const std::string& key) const {
  int count = 0;
  for (const ActorViewRef& view : ActorViews()) {
    if (const ActorViewModelPtr viewModel = ViewModelOf(view); viewModel && viewModel->Key() == key) ++count;
  }
  for (const ActorViewRef& view : _actorAIView) {
    if (const ActorViewModelPtr viewModel = ViewModelOf(view); viewModel && viewModel->Key() == key) ++count;
  }
  return count;
}

std::vector<ActorViewModelPtr> PlayerFactory::GetPlayerList() const {
  std::vector<ActorViewModelPtr> list;
  for (const ActorViewRef& view : ActorViews()) {
    ActorViewModelPtr viewModel = ViewModelOf(view);
    // A unit can be dead and still be in the living list, so its state is checked as well.
    if (viewModel && viewModel->State() != ActorState::Dead) list.push_back(std::move(viewModel));
  }
  return list;
}

void PlayerFactory::RemoveActor(int index) {
  ActorFactory::RemoveActor(index);
  if (Container() == nullptr) return;
  if (auto* planetManager = Container()->TryResolve<PlanetManager>()) {
    // Runs after the base has removed the unit, so the reported count is the new one. If the base
    // no longer has a centre, GetCenterPos supplies the last known position for the event.
    const engine::Vector2 center = GetCenterPos();
    planetManager->AddEventCondition(PlanetEventConditionType::Unit, "",
                                     static_cast<float>(AliveActorCount()), {center.x, center.y, 0.0f});
  }
}

// Takes a unit out at once, with no dead list and no fade. Unlike the overload with an index, it
// sends no unit-count event to the planet manager.
void PlayerFactory::RemoveActor(const ActorViewRef& actorView) {
  if (!actorView) return;
  // Read before the view is destroyed, because the view model is still needed to find the entry in
  // the active list.
  const ActorViewModelPtr viewModel = ViewModelOf(actorView);
  LivingList().Remove(actorView);
  if (viewModel) {
    const auto it = std::find(ActiveActors().begin(), ActiveActors().end(), viewModel);
    if (it != ActiveActors().end()) ActiveActors().erase(it);
  }
  DestroyAndReleaseView(actorView);
  UpdatePower();
}

// --- merges ---------------------------------------------------------------------------------------

std::vector<ActorViewRef> PlayerFactory::GetUpgradeUnit(const Tamborel::Table::TableUpgradeGroupData* group,
                                                        int step) const {
  std::vector<ActorViewRef> units;
  // Steps count from 1: step 2 reads UpgradeDataList[1]. Zero, negative numbers and steps past the
  // end give an empty list.
  if (group == nullptr || step <= 0 || step > static_cast<int>(group->UpgradeDataList.size())) return units;
  const auto* upgrade = group->UpgradeDataList[step - 1];
  if (upgrade == nullptr) return units;
  for (const ActorViewRef& view : ActorViews()) {
    // Stops at the cost. With a cost of 3 and five matching units the first three are returned;
    // with two matching units the result has just two, so callers must check its size.
    if (static_cast<int>(units.size()) >= upgrade->cost()) break;
    if (const ActorViewModelPtr viewModel = ViewModelOf(view);
        viewModel && viewModel->Key() == upgrade->unit())
      units.push_back(view);
  }
  return units;
}

// Uses up the units a merge costs and creates nothing in return. It does not check that there are
// enough: with fewer than the cost, it removes those it finds.
void PlayerFactory::UpgradeActor(const Tamborel::Table::TableUpgradeGroupData* group, int step) {
  if (group == nullptr || step <= 0 || step > static_cast<int>(group->UpgradeDataList.size())) return;
  const auto* upgrade = group->UpgradeDataList[step - 1];
  if (upgrade == nullptr) return;
  int removed = 0;
  // Going backwards, a removal does not shift the entries still to be visited.
  for (int i = AliveActorCount() - 1; i >= 0 && removed < upgrade->cost(); --i) {
    // A removal may shorten the list by more than one entry, so the index is checked against the
    // current count.
    if (i >= AliveActorCount()) continue;
    // A copy of the reference: RemoveActor takes the entry out of this list and goes on using its
    // argument afterwards.
    const ActorViewRef view = ActorViews()[i];
    const ActorViewModelPtr viewModel = ViewModelOf(view);
    if (!viewModel || viewModel->Key() != upgrade->unit()) continue;
    RemoveActor(view);
    ++removed;
  }
}

// Counts how many steps in a row, from the first, are at most one unit short of their cost. With
// costs of 3 and 3, two units of the first kind and one of the second give 1: the first step needs
// 2 and passes, the second also needs 2 and ends the count.
int PlayerFactory::IsUpgradeStep(const Tamborel::Table::TableUpgradeGroupData* group) const {
  if (group == nullptr) return 0;
  int steps = 0;
  for (const auto* upgrade : group->UpgradeDataList) {
    if (upgrade == nullptr || upgrade->cost() == 0) break;
    if (GetPlayerCountInSquad(upgrade->unit()) < upgrade->cost() - 1) break;
    ++steps;
  }
  return steps;
}

// Returns the number of the first step whose full cost the squad can pay, counted from 1, or 0 if
// there is none. With costs of 3 and 3, two units of the first kind and three of the second give
// 2. An empty row or a cost of 0 ends the search with 0.
int PlayerFactory::IsUpgradeOneStep(const Tamborel::Table::TableUpgradeGroupData* group) const {
  if (group == nullptr) return 0;
  int step = 0;
  for (const auto* upgrade : group->UpgradeDataList) {
    ++step;
    if (upgrade == nullptr || upgrade->cost() == 0) return 0;
    if (GetPlayerCountInSquad(upgrade->unit()) >= upgrade->cost()) return step;
  }
  return 0;
}

int PlayerFactory::GetPlayerCountInSquad(const std::string& key) const {
  int count = 0;
  for (const ActorViewRef& view : ActorViews()) {
    if (const ActorViewModelPtr viewModel = ViewModelOf(view); viewModel && viewModel->Key() == key) ++count;
  }
  return count;
}

// --- revive -----------------------------------------------------------------------------------------

void PlayerFactory::ReviveAll() {
  // The dead list is left alone during the loop and cleared in one go afterwards, so the running
  // index stays valid.
  engine::ReactiveCollection<ActorViewRef>& dead = DeadList();
  for (int i = 0; i < dead.Count(); ++i) {
    const ActorViewRef view = dead[i];
    if (!view) continue;
    view->Revive();
    if (const ActorViewModelPtr viewModel = ViewModelOf(view)) {
      viewModel->Idle();
      viewModel->Heal(-1);
      AddActiveActor(viewModel);
    }
    AddLivingView(view);
  }
  dead.Clear();
  // This second pass reaches the units that never died too, so the whole squad starts again with
  // its mana and weapons cleared.
  for (const ActorViewModelPtr& viewModel : ActiveActors()) {
    if (!viewModel) continue;
    viewModel->Heal(-1);
    viewModel->ClearMana();
    viewModel->ClearWeapon();
  }
  // A squad that was wiped out may have had its loop stopped meanwhile; the revived units tick again.
  if (AliveActorCount() > 0 && !IsRunning()) ExecuteBt();
  UpdatePower();
}

void PlayerFactory::ReviveActor(const ActorViewRef& reviveView) {
  // A unit that is not in the dead list is ignored; otherwise a living one would be listed a
  // second time.
  if (!reviveView || !DeadList().Contains(reviveView)) return;
  reviveView->Revive();
  if (const ActorViewModelPtr viewModel = ViewModelOf(reviveView)) {
    viewModel->Idle();
    viewModel->Heal(-1);
    AddActiveActor(viewModel);
  }
  DeadList().Remove(reviveView);
  AddLivingView(reviveView);
  // The loop may have stopped when the last living unit died. Unlike ReviveAll, reviving one unit
  // leaves the mana and weapons of the others untouched.
  if (!IsRunning()) ExecuteBt();
  UpdatePower();
}

void PlayerFactory::ResetDeadActor() {
  engine::ReactiveCollection<ActorViewRef>& dead = DeadList();
  // The views go back to the pool without a revival, and the list is cleared only after the last
  // one has been released.
  for (int i = dead.Count() - 1; i >= 0; --i) DestroyAndReleaseView(dead[i]);
  dead.Clear();
}

// --- loops and teardown --------------------------------------------------------------------------------

void PlayerFactory::ExecuteBt() {
  ActorFactory::ExecuteBt();
  // Starts the AI loop along with the squad's. If there are no AI units, the new loop ends itself
  // at its first check.
  if (!_aiBtCts) {
    _aiBtCts = TimeManager::GetCancellationTokenSource();
    RunAIBt(_aiBtCts->Token()).Forget();
  }
}

void PlayerFactory::StopBt() {
  ActorFactory::StopBt();
  StopAIBt();
}

void PlayerFactory::StopAIBt() {
  if (!_aiBtCts) return;
  // The source is copied and the member emptied before the stop, so that a nested call or a
  // resumed loop finds no running source and returns at once.
  engine::CancellationTokenSource cts = *_aiBtCts;
  _aiBtCts.reset();
  TimeManager::StopTimer(cts);
  for (int i = 0; i < _actorAIView.Count(); ++i) {
    if (const ActorViewModelPtr viewModel = ViewModelOf(_actorAIView[i])) viewModel->Idle();
  }
}

// Each pass first moves the dead out of the AI list and then ticks the behaviour trees of the
// rest. While the factory is paused the loop keeps waiting but does neither. The factory must be
// owned by a shared_ptr, or self is expired from the start and the loop ends after its first wait.
engine::Task<> PlayerFactory::RunAIBt(engine::CancellationToken token) {
  const std::weak_ptr<ActorFactory> self = weak_from_this();
  while (true) {
    if (token.IsCancellationRequested() || _actorAIView.Count() == 0) {
      // Only this loop's own source: a loop started after this one was cancelled keeps running.
      if (_aiBtCts && _aiBtCts->Token() == token) StopAIBt();
      co_return;
    }
    if (!IsPaused()) {
      // Backwards, because RemoveAt shifts the entries behind the removed one. The index is
      // checked again in case handling a death has shortened the list.
      for (int i = _actorAIView.Count() - 1; i >= 0; --i) {
        if (i >= _actorAIView.Count()) continue;
        const ActorViewRef view = _actorAIView[i];
        const ActorViewModelPtr viewModel = ViewModelOf(view);
        if (!viewModel || viewModel->State() != ActorState::Dead) continue;
        DeadAI(view);
        _actorAIView.RemoveAt(i);
      }
      if (_actorAIView.Count() > 0 && !token.IsCancellationRequested()) {
        // The count is read anew at each step, since a unit's tree may change the list while it
        // runs.
        for (int i = 0; i < _actorAIView.Count(); ++i) {
          if (const ActorViewModelPtr viewModel = ViewModelOf(_actorAIView[i])) viewModel->BT_Play();
        }
      }
    }
    // A cancelled wait does not throw here; the loop returns to its top, where the cancellation is
    // handled in one place.
    co_await engine::Delay(kTreeStepMs, token).SuppressCancellationThrow();
    // The wait may outlast the factory, so this check must precede any use of a member.
    if (self.expired()) co_return;
  }
}

void PlayerFactory::DeadAI(const ActorViewRef& deadView) {
  if (!deadView) return;
  // A view already waiting for its fade is not added again, so one death leads to one fade and one
  // release.
  if (std::find(_deadAIActor.begin(), _deadAIActor.end(), deadView) != _deadAIActor.end()) return;
  _deadAIActor.push_back(deadView);
  FadeAndReleaseAI(deadView).Forget();
}

engine::Task<> PlayerFactory::FadeAndReleaseAI(ActorViewRef deadView) {
  const std::weak_ptr<ActorFactory> self = weak_from_this();
  const UnitManager* unitManager = GetUnitManager();
  const float fadeTime = unitManager ? unitManager->FadeTime : 7.0f;
  // The view is held by value and so stays referenced during the fade. If the fade does not
  // finish, the view stays in _deadAIActor until ClearAI releases it.
  if (!co_await FadeOut(deadView, fadeTime)) co_return;
  if (self.expired()) co_return;
  // ClearAI may have released it meanwhile.
  const auto it = std::find(_deadAIActor.begin(), _deadAIActor.end(), deadView);
  if (it == _deadAIActor.end()) co_return;
  _deadAIActor.erase(it);
  DestroyAndReleaseView(deadView);
}

// Ends an escape first, so the time scale is back to normal when the units stop. The AI views are
// disposed but stay in their list; ClearAI is what releases them.
void PlayerFactory::StopFactory() {
  EndEscape();
  ActorFactory::StopFactory();
  StopAIBt();
  for (int i = _actorAIView.Count() - 1; i >= 0; --i) {
    if (const ActorViewRef view = _actorAIView[i]) view->Dispose();
  }
}

void PlayerFactory::ClearAI() {
  for (int i = _actorAIView.Count() - 1; i >= 0; --i) DestroyAndReleaseView(_actorAIView[i]);
  _actorAIView.Clear();
  // These views are still fading. Emptying the list tells their pending FadeAndReleaseAI calls
  // that the release has been done.
  for (auto it = _deadAIActor.rbegin(); it != _deadAIActor.rend(); ++it) DestroyAndReleaseView(*it);
  _deadAIActor.clear();
}

void PlayerFactory::Dispose() {
  EndEscape();
  UnitFactory::Dispose();
  // Ends the power subscriptions of all squad units made since the group was created. The disposed
  // group stays in place, and the next Create recognises it and makes a new one.
  if (_disposable) _disposable->Dispose();
  _deadCountSubscription.Dispose();
  ClearAI();
  _actorAIView.Dispose();
}

// --- steering ---------------------------------------------------------------------------------------------

std::pair<engine::Vector2, float> PlayerFactory::CheckMoveDir(engine::Vector2 curPos,
                                                              engine::Vector2 direction, float speed) {
  // The direction's length does not matter: (0, 2) at speed 4 becomes (0, 4). The pulls are added
  // to this vector, while the steered speed is returned separately.
  const engine::Vector2 move = Scaled(NormalizedOrZero(direction), speed);
  const engine::Vector2 center = GetCenterPos();
  // Points from the centre to the unit, so it runs along the move for a unit ahead of the squad
  // and against it for one behind.
  const engine::Vector2 offset{curPos.x - center.x, curPos.y - center.y};
  const float steeredSpeed = CalculateSpeed(move, offset, speed);
  const engine::Vector2 pull = CalculateCenterPull(offset);
  const engine::Vector2 side = CalculateSidePull(offset, speed);
  return {{move.x + pull.x + side.x, move.y + pull.y + side.y}, steeredSpeed};
}

float PlayerFactory::CalculateSpeed(engine::Vector2 moveDir, engine::Vector2 centerDir, float speed) const {
  const engine::Vector2 p = Project(centerDir, moveDir);
  const float len = std::sqrt(SquaredLength(p));
  const engine::Vector2 pN = len <= 0.00001f ? engine::Vector2() : Scaled(p, 1.0f / len);
  const float t = std::clamp(len / _maxSpeed, 0.0f, 1.0f);
  const float base = Dot(moveDir, pN) > 0.0f ? 0.5f * speed : 1.5f * speed;
  return base + std::clamp(1.0f - t * t, 0.0f, 1.0f) * (speed - base);
}

engine::Vector2 PlayerFactory::CalculateCenterPull(engine::Vector2 centerDir) const {
  const float length = std::sqrt(SquaredLength(centerDir));
  if (length <= 0.00001f) return {};
  // The minus sign turns the offset back to the centre, and the strength grows with the square of
  // the distance: 4 times _centerForce at 2 units, 16 times at 4.
  return Scaled(centerDir, -(length * length * _centerForce) / length);
}

engine::Vector2 PlayerFactory::CalculateSidePull(engine::Vector2 centerDir, float speed) const {
  const engine::Vector2 m = Scaled(NormalizedOrZero(centerDir), speed);
  const engine::Vector2 projection = Project(centerDir, m);
  const engine::Vector2 s{centerDir.x - projection.x, centerDir.y - projection.y};
  const float length = std::sqrt(SquaredLength(s));
  if (length <= 0.00001f) return {};
  const float t = std::clamp((length - _sideForceMax) / _sideForceMax, 0.0f, 1.0f);
  return Scaled(s, -(t * t * _sideForce * speed * engine::Time::deltaTime()) / length);
}

// Builds the branch for a steered unit: one that has strayed walks back to the squad, and any
// other follows the steering direction. The nodes keep raw pointers to the view model, the model
// and this factory, so all three must outlive the tree.
NodePtr PlayerFactory::CreateControlNode(PlayerViewModel* playerViewModel, PlayerModel* playerModel) {
  auto walkHome =
      std::make_unique<SequenceNode>(MakeNodes(std::make_unique<CenterDistCondition>(playerViewModel),
                                               std::make_unique<ActionNode>(
                                                   [playerViewModel, this] {
                                                     // Strays walk back to the squad,
                                                     // not to the map's origin.
                                                     const engine::Vector2 c = GetCenterPos();
                                                     playerViewModel->MoveTarget({c.x, c.y, 0.0f}, false);
                                                   },
                                                   [] { return true; })));
  auto steer = std::make_unique<ActionNode>(
      [playerViewModel, playerModel] { playerViewModel->Move(playerModel->MoveDir, true); },
      [] { return true; });
  return std::make_unique<Decorator>(
      std::make_unique<SelectorNode>(MakeNodes(std::move(walkHome), std::move(steer))),
      [playerViewModel, playerModel] {
        // A unit on its way back keeps the branch open after the steering has ended, so the return
        // is not cut short.
        return SquaredLength(playerModel->MoveDir) != 0.0f || playerViewModel->IsCenterBack();
      });
}

// Builds the branch that lets an AI unit follow the squad. The radius is compared with a squared
// distance, so a value of 25 lets the unit stray 5 units from the centre.
NodePtr PlayerFactory::CreateAINode(PlayerViewModel* playerViewModel, PlayerModel* playerModel,
                                    float radius) {
  auto follow = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<ConditionNode>([this, playerViewModel, radius] {
                  const engine::Vector2 c = GetCenterPos();
                  const engine::Vector2 pos = playerViewModel->Position();
                  // Without a known centre the distance means nothing, so it cannot send the unit
                  // off to the map's origin.
                  if (!(c.x == 0.0f && c.y == 0.0f) && SquaredLength({pos.x - c.x, pos.y - c.y}) > radius)
                    return true;
                  // Once a return has begun it goes on inside the radius too; otherwise the unit
                  // would stop right at its edge.
                  return playerViewModel->IsCenterBack();
                }),
                std::make_unique<ActionNode>(
                    [this, playerViewModel] {
                      const engine::Vector2 c = GetCenterPos();
                      playerViewModel->MoveTarget({c.x, c.y, 0.0f}, false);
                    },
                    [] { return true; })));
  // The empty action reports failure, so when there is no need to follow, the whole branch fails
  // and a selector around it can try its next child.
  return std::make_unique<Decorator>(
      std::make_unique<SelectorNode>(
          MakeNodes(std::move(follow), std::make_unique<ActionNode>(nullptr, [] { return false; }))),
      [playerViewModel, playerModel] {
        return SquaredLength(playerModel->MoveDir) != 0.0f || playerViewModel->IsCenterBack();
      });
}

// --- group orders ------------------------------------------------------------------------------------------

std::vector<ActorViewRef> PlayerFactory::GroupMembers() const {
  // A copy of both groups, so callers can give orders that change the lists without disturbing
  // their own loop.
  std::vector<ActorViewRef> members;
  for (const ActorViewRef& view : ActorViews())
    if (WalksWithTheGroup(view)) members.push_back(view);
  for (const ActorViewRef& view : _actorAIView)
    if (WalksWithTheGroup(view)) members.push_back(view);
  return members;
}

void PlayerFactory::MoveTarget(engine::Vector3 pos) {
  for (const ActorViewRef& view : GroupMembers()) {
    if (const auto unit = UnitOf(view)) unit->MoveTarget(pos, true);
  }
}

// Speeds up time while the group leaves and fades each unit out near pos. It gives no walking
// order itself: without one from elsewhere, units away from pos fade only when the wait in
// MoveFadeUnit runs out.
engine::Task<> PlayerFactory::EscapeUnit(engine::Vector3 pos) {
  const std::weak_ptr<ActorFactory> self = weak_from_this();
  EndEscape();
  _escapeCts = TimeManager::GetCancellationTokenSource();
  // Identifies this escape after the wait, when _escapeCts may already belong to a newer one.
  const engine::CancellationToken token = _escapeCts->Token();
  const engine::Vector2 center = GetCenterPos();
  const float distance = std::sqrt(SquaredLength({center.x - pos.x, center.y - pos.y}));
  // A long way is played faster, within limits: 5 units give a scale of 1, 25 units 2.5, and 30 or
  // more units 3.
  engine::Time::SetTimeScale(std::clamp(distance / 10.0f, 1.0f, 3.0f));
  std::vector<engine::Task<>> fades;
  for (const ActorViewRef& view : GroupMembers()) fades.push_back(MoveFadeUnit(view, pos, 1.0f, 0.0f));
  co_await engine::WhenAll(std::move(fades));
  if (self.expired()) co_return;
  // An escape that was abandoned meanwhile has restored the time scale already (and may be replaced
  // by a newer one, whose scale stays).
  if (_escapeCts && _escapeCts->Token() == token) EndEscape();
}

void PlayerFactory::EndEscape() {
  // Without a running escape the time scale is left alone, so the many callers cannot reset a
  // scale that was set for another reason.
  if (!_escapeCts) return;
  engine::CancellationTokenSource cts = *_escapeCts;
  _escapeCts.reset();
  engine::Time::SetTimeScale(1.0f);
  TimeManager::StopTimer(cts);
}

// Waits until the unit is within 1 unit of pos, has died or has used up its 5 seconds, and then
// fades it in each of these cases.
engine::Task<> PlayerFactory::MoveFadeUnit(ActorViewRef unit, engine::Vector3 pos, float fadeStart,
                                           float fadeEnd) {
  auto* component = dynamic_cast<engine::Component*>(unit.get());
  if (!component) co_return;
  const engine::Ref<engine::Transform> transform(&component->transform());
  // Views are pooled. A changed generation means this one now serves another unit, which must be
  // neither waited for nor faded.
  const uint32_t generation = unit->Generation();
  float timer = 0.0f;
  while (unit && transform && unit->Generation() == generation) {
    const engine::Vector3 at = transform->position();
    if (SquaredLength({at.x - pos.x, at.y - pos.y}) <= 1.0f) break;
    // Unscaled time keeps the limit at 5 real seconds even while an escape runs the game at up to
    // three times its speed.
    timer += engine::Time::unscaledDeltaTime();
    const ActorViewModelPtr viewModel = unit->ActorViewModel();
    if (timer > 5.0f || !viewModel || viewModel->State() == ActorState::Dead) break;
    co_await engine::NextFrame();
  }
  if (!unit || unit->Generation() != generation) co_return;
  co_await unit->FadeView(0.5f, fadeStart, fadeEnd);
}

engine::Task<> PlayerFactory::AppearUnit(engine::Vector3 pos) {
  const std::weak_ptr<ActorFactory> self = weak_from_this();
  std::vector<engine::Task<>> fades;
  for (const ActorViewRef& view : GroupMembers()) {
    const auto unit = UnitOf(view);
    if (!unit) continue;
    unit->SetNavMesh().Execute(true);
    // A small random offset on each axis keeps the units from standing on exactly the same point.
    const float r1 = engine::Random::Range(-0.1f, 0.1f);
    const float r2 = engine::Random::Range(-0.1f, 0.1f);
    unit->OnWarp().Execute({pos.x + r1, pos.y + r2});
    // The wait gets the shifted point, so a unit that has been warped there counts as arrived and
    // starts to fade in.
    fades.push_back(MoveFadeUnit(view, {pos.x + r1, pos.y + r2, pos.z}, 0.0f, 1.0f));
  }
  co_await engine::WhenAll(std::move(fades));
  if (self.expired()) co_return;
  // The group is gathered again, because units may have died or been released during the fades.
  for (const ActorViewRef& view : GroupMembers()) {
    if (const ActorViewModelPtr viewModel = ViewModelOf(view)) viewModel->OnIdle().Execute();
  }
}

// Covers the shooters of the squad; other views and AI units are skipped. Each one is released
// before its origin is taken anew.
void PlayerFactory::ResetOrigin() {
  for (int i = 0; i < AliveActorCount(); ++i) {
    if (auto* shooter = dynamic_cast<ShooterView*>(ActorViews()[i].get())) {
      shooter->OnRelease(nullptr);
      shooter->UpdateOrigin();
    }
  }
}

void PlayerFactory::WarpOrigin() {
  for (const ActorViewRef& view : ActorViews()) {
    if (!dynamic_cast<ShooterView*>(view.get())) continue;
    // The view tells whether the unit is a shooter, but the warp belongs to the view model; one
    // that is not a PlayerViewModel is passed over.
    if (const auto viewModel = std::dynamic_pointer_cast<PlayerViewModel>(ViewModelOf(view)))
      viewModel->WarpOrigin();
  }
}
