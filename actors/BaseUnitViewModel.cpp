/*
 * Turns the orders given to a unit into commands its view can subscribe to, and keeps the stats
 * behind them. Inject has to run before the unit fights, since it creates the weapon, skill and
 * passive and starts the mana loop. Move orders pass through SetState, which fires a command only
 * when the state changes, and then send their own data command. Buffs collect in one map, from
 * which UpdateStat writes the model's stats again. Dispose releases equipment, buffs and move
 * commands, and Destroy ends the push command.
 */
#include "actors/BaseUnitViewModel.h"

#include <cassert>

#include "actors/IActorFactory.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "combat/skills/Passive.h"
#include "combat/skills/SkillFactory.h"
#include "combat/weapons/WeaponFactory.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Util.h"
#include "planet/PlanetManager.h"
#include "tables/TableStatData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"

namespace {
// The mana loop's step, in milliseconds of game time.
constexpr int kManaStepMs = 100;
}  // namespace

BaseUnitViewModel::BaseUnitViewModel(std::shared_ptr<IActorModel> model,
                                     std::weak_ptr<IActorFactory> actorFactory)
    : ActorViewModel(model, actorFactory),
      _unitModel(dynamic_cast<IUnitModel*>(model.get())),
      _isSturn(_unitModel && _unitModel->IsSturn().Value()) {
  if (const auto factory = actorFactory.lock()) SetID(factory->ID());
}

IUnitModel& BaseUnitViewModel::UnitModel() const {
  // A model of another kind fails here as the checked cast does.
  return _unitModel ? *_unitModel : dynamic_cast<IUnitModel&>(Model());
}

std::string BaseUnitViewModel::Key() const {
  const auto* row = UnitModel().UnitData();
  return row ? row->Key() : std::string();
}

::GradeType BaseUnitViewModel::GradeType() const {
  const auto* row = UnitModel().UnitData();
  return row ? row->gradeType() : ::GradeType::None;
}

bool BaseUnitViewModel::IsSturn() const {
  if (!_unitModel) return UnitModel().IsSturn().Value();
  // The copy matches the property only while writes go through SetIsSturn; setting the model's
  // property directly would trip this in a debug build.
  assert(_isSturn == _unitModel->IsSturn().Value());
  return _isSturn;
}

void BaseUnitViewModel::SetIsSturn(bool isSturn) {
  // The copy goes first: a subscriber that calls IsSturn while SetValue announces the change must
  // find both equal.
  _isSturn = isSturn;
  UnitModel().IsSturn().SetValue(isSturn);
}

void BaseUnitViewModel::Inject(engine::IObjectResolver& container) {
  _planetManager = container.TryResolve<PlanetManager>();
  const auto self = std::static_pointer_cast<IActorViewModel>(shared_from_this());
  const auto* stat = UnitModel().UnitStatData();
  WeaponPtr weapon = stat ? WeaponFactory::CreateWeapon(stat->weapon(), self, stat->unlimitAmmo()) : nullptr;
  Model().SetDefaultWeapon(weapon);
  SetWeaponValue(std::move(weapon));
  SetSkillValue(stat ? SkillFactory::CreateSkill(stat->skill(), self, nullptr) : nullptr);
  _passive = stat && !stat->passive().empty() ? std::make_shared<::Passive>(stat->passive(), self) : nullptr;
  if (auto* injectable = dynamic_cast<engine::IInjectable*>(&Model())) container.Inject(*injectable);
  ClearMana();
  ManaLoop(ActorToken()).Forget();
}

void BaseUnitViewModel::Move(engine::Vector2 dir, bool control) {
  if (const WeaponPtr weapon = Weapon()) weapon->CancelSkill();
  SetState(ActorState::Move);
  // Sent on every call, while _onMove fires only on entering the state, so new headings still go
  // out when the unit is already moving.
  _onMoveDir.Execute(MoveData(dir, GetStat(StatType::MoveSpeed), control));
}

void BaseUnitViewModel::MoveTarget(engine::Vector3 pos, bool force) {
  if (const WeaponPtr weapon = Weapon()) weapon->CancelSkill();
  SetState(ActorState::MoveTarget);
  // Until the walk has begun (its path takes a frame to find) the distance left is at least the
  // straight line: the last walk's leftover must not read as arrived at this one.
  const engine::Vector2 from = Position();
  _remainDistance = engine::Vector2::Distance(from, {pos.x, pos.y});
  // Walking to a point goes at the row's speed; speed buffs change steering (Move) only.
  const Tamborel::Table::TableUnitStatData* row = UnitModel().UnitStatData();
  _onMoveTarget.Execute(MoveTargetData{pos, row ? row->speed() : GetStat(StatType::MoveSpeed), force});
}

void BaseUnitViewModel::ForceMove(engine::Vector2 dir) {
  ActorViewModel::ForceMove(dir);
  const float dt = engine::Time::deltaTime();
  // dir is a speed per second: (5, 0) at a frame time of 0.02 sends a step of (0.1, 0).
  OnForceMove().Execute(ForceMoveData{{dir.x * dt, dir.y * dt}, true});
}

engine::Task<> BaseUnitViewModel::Bash(engine::Vector2 dir, float time) {
  // Kept alive for the push; it ends when OnForceMove is disposed or the actor is destroyed.
  const auto self = shared_from_this();
  co_await ActorViewModel::Bash(dir, time);
  SetIsSturn(true);
  float elapsed = 0.0f;
  const engine::CancellationToken token = ActorToken();
  // One push a frame until the time is used up: with time 0.05 and frames of 0.02, pushes go out
  // at 0, 0.02 and 0.04, and the loop ends at 0.06. A time of zero pushes nothing.
  while (elapsed < time && !OnForceMove().IsDisposed()) {
    const float dt = engine::Time::deltaTime();
    OnForceMove().Execute(ForceMoveData{{dir.x * dt, dir.y * dt}, false});
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) break;
    elapsed += engine::Time::deltaTime();
  }
  // Time running out, a disposed command and a cancelled token all lead here, so the stun is
  // cleared however the push ends.
  SetIsSturn(false);
}

void BaseUnitViewModel::SetState(ActorState state) {
  if (State() == state) return;
  // Stored before the commands run, so a handler that reads State sees the new one and a nested
  // SetState compares against it.
  SetStateValue(state);
  switch (state) {
    case ActorState::Idle:
      OnIdle().Execute();
      break;
    case ActorState::Move:
    case ActorState::MoveTarget:
      _onMove.Execute();
      break;
    case ActorState::Skill:
      OnSkillAttack().Execute();
      break;
    case ActorState::Battle:
      OnAttack().Execute();
      break;
    case ActorState::Dead:
      Dead();
      break;
  }
}

void BaseUnitViewModel::Dead() {
  SetTarget(nullptr);
  if (_passive) _passive->Inactive();
  OnDead().Execute();
}

void BaseUnitViewModel::DropItem() {
  PlanetManager* planetManager = _planetManager.get();
  if (planetManager == nullptr) return;
  const engine::Vector2 pos = Position();
  planetManager->KillUnit(UnitModel().UnitStatData(), Score(), engine::Vector3{pos.x, pos.y, 0.0f});
}

int BaseUnitViewModel::Damage(int atk) {
  const PlanetManager* planetManager = _planetManager.get();
  if (planetManager == nullptr) return 0;
  const ::PlanetState state = planetManager->PlanetState;
  if (state != ::PlanetState::Play && state != ::PlanetState::Escape) return 0;
  return ActorViewModel::Damage(atk);
}

void BaseUnitViewModel::Collision(ActorViewModelPtr target) {
  ActorViewModel::Collision(target);
  if (const WeaponPtr weapon = Weapon()) weapon->Collision(std::move(target));
}

void BaseUnitViewModel::ClearMana() {
  const auto* stat = UnitModel().UnitStatData();
  SetCurMpValue(stat ? static_cast<float>(stat->initMp()) : 0.0f);
}

SpawnerAnswer BaseUnitViewModel::ActiveSpawner() {
  return {Factory(), true};
}

SpawnerAnswer BaseUnitViewModel::DeactiveSpawner() {
  return {Factory(), true};
}

void BaseUnitViewModel::AddBuff(StatType statType, float value, AddType addType) {
  AccumulateStat(_buffDatas, statType, addType, value);
}

// Undoes an AddBuff given the same three values. The entry itself stays in the map, and a stat
// without an entry is left alone. The model's stats change only when the caller runs UpdateStat.
void BaseUnitViewModel::RemoveBuff(StatType statType, float value, AddType addType) {
  if (StatDataPtr* entry = _buffDatas.TryGet(statType); entry != nullptr && *entry) {
    (*entry)->AddByType(addType, -value);
  }
}

void BaseUnitViewModel::UpdateStat(bool force) {
  if (IsDisposed()) return;
  IUnitModel& model = UnitModel();
  // The reset has to come first: the loop reads each value and writes the buffed one back over it,
  // so a second run without the reset would buff an already buffed value.
  model.ResetStat();
  for (const auto& [statType, buff] : _buffDatas) {
    const float value = model.StatValue(statType);
    model.SetStatValue(statType, buff ? buff->Execute(value) : value);
  }
  const float hp = model.StatValue(StatType::Hp);
  // Without force, current health and mana keep their values even when the Hp stat changes.
  if (force) {
    if (auto* curHp = model.CurHp()) curHp->SetValue(Tamborel::Util::ToIntRound(hp));
    ClearMana();
  }
  // Atk 20 and Hp 500 give 100 + 500 + 300 = 900.
  model.Power().SetValue(Tamborel::Util::ToIntRound(model.StatValue(StatType::Atk) * 5.0f + hp + 300.0f));
}

void BaseUnitViewModel::Buff(StatType statType, float value, AddType addType, float duration) {
  AddBuff(statType, value, addType);
  UpdateStat(false);
  // Made on first need and shared by the timed buffs until BuffClear drops it; the next buff after
  // a clear gets a fresh source.
  if (!_buffCts) _buffCts = TimeManager::GetCancellationTokenSource();
  TimedBuff(statType, value, addType, duration, _buffCts->Token()).Forget();
}

engine::Task<> BaseUnitViewModel::TimedBuff(StatType statType, float value, AddType addType, float duration,
                                            engine::CancellationToken token) {
  // Held weakly so that a long buff does not keep the unit alive; after the wait it is checked
  // before a member is touched.
  const std::weak_ptr<ActorViewModel> self = weak_from_this();
  const bool ranOut = co_await engine::Delay(Util::GetDelay(duration), token).SuppressCancellationThrow();
  if (self.expired()) co_return;
  // A cancelled buff removes its part inside the cancel, before BuffClear empties the buffs.
  RemoveBuff(statType, value, addType);
  // After a cancel the recompute is left to BuffClear, which runs it once the map is empty.
  if (ranOut) UpdateStat(false);
}

void BaseUnitViewModel::GlobalBuff(const StatDataMap<StatType>& buffDatas) {
  for (const auto& [statType, buff] : buffDatas) {
    if (!buff) continue;
    if (buff->Add() != 0.0f) AddBuff(statType, buff->Add(), AddType::Add);
    if (buff->Multi() != 0.0f) AddBuff(statType, buff->Multi(), AddType::Multi);
  }
  UpdateStat(true);
}

void BaseUnitViewModel::BuffClear() {
  std::optional<engine::CancellationTokenSource> cancelled;
  if (_buffCts) {
    cancelled = *_buffCts;
    // Dropped before Cancel because the waiting buffs resume inside it; a Buff started from there
    // would otherwise take the cancelled token.
    _buffCts.reset();
    cancelled->Cancel();
  }
  _buffDatas.clear();
  UpdateStat(true);
  if (cancelled) DisposeBuffSourceLater(*cancelled).Forget();
}

engine::Task<> BaseUnitViewModel::DisposeBuffSourceLater(engine::CancellationTokenSource cts) {
  const std::weak_ptr<ActorViewModel> self = weak_from_this();
  const bool waited = co_await engine::NextFrame(ActorToken()).SuppressCancellationThrow();
  // Runs whatever the wait gave, so the source is released even when the unit is gone; only the
  // recompute depends on the unit.
  cts.Dispose();
  if (waited && !self.expired()) UpdateStat(false);
}

// Has no timer: the value stays until a call with active false and the same row takes it off, or
// BuffClear empties the map.
void BaseUnitViewModel::ActivePassive(const Tamborel::Table::TableStatData* tableStatData, bool active) {
  if (tableStatData == nullptr) return;
  if (active) {
    AddBuff(tableStatData->statType(), tableStatData->addValue(), tableStatData->addType());
  } else {
    RemoveBuff(tableStatData->statType(), tableStatData->addValue(), tableStatData->addType());
  }
  UpdateStat(false);
}

void BaseUnitViewModel::AddStat(const Tamborel::Table::TableStatGroupData* statGroupData) {
  UnitModel().AddStat(statGroupData);
}

engine::Task<> BaseUnitViewModel::ManaLoop(engine::CancellationToken token) {
  const std::weak_ptr<ActorViewModel> self = weak_from_this();
  while (!token.IsCancellationRequested()) {
    // Each 100 ms step passes a tenth of the stat: an MpRegen of 5 gives 0.5. The first step comes
    // before any wait, and while regeneration is stopped the loop keeps ticking.
    if (!IsStopManaRegen()) ManaRegen(GetStat(StatType::MpRegen) * 0.1f);
    if (!co_await engine::Delay(kManaStepMs, token).SuppressCancellationThrow()) break;
    if (self.expired() || IsDisposed()) break;
  }
}

void BaseUnitViewModel::Dispose() {
  if (IsDisposed()) return;
  ActorViewModel::Dispose();
  if (const WeaponPtr weapon = Weapon()) {
    weapon->Dispose();
    SetWeaponValue(nullptr);
  }
  if (_passive) {
    _passive->Dispose();
    _passive = nullptr;
  }
  BuffClear();
  _onMove.Dispose();
  _onMoveTarget.Dispose();
  _onMoveDir.Dispose();
  _setNavMesh.Dispose();
}

void BaseUnitViewModel::Destroy() {
  ActorViewModel::Destroy();
  // Bash tests this command each frame, so disposing it stops a running push, which then clears
  // the stun.
  OnForceMove().Dispose();
}
