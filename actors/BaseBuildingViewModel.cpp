/*
 * Drives a building's behaviour: a loop ticks the tree, the tree chooses between dead, battle and
 * idle, and its actions change the state through SetState, which raises the commands the view
 * listens to. CreateEquipment needs the object to be owned by a shared_ptr already; until it has
 * run, the battle branch stays closed and the building idles. ExecuteBt and StopBt start and end
 * the loop, and Dispose ends it before releasing the weapon.
 */
#include "actors/BaseBuildingViewModel.h"

#include "actors/BaseBuildingModel.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "combat/ai/ActionNode.h"
#include "combat/ai/BehaviourActions.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/Decorator.h"
#include "combat/ai/TargetActions.h"
#include "combat/effects/EffectFactory.h"
#include "combat/skills/SkillFactory.h"
#include "combat/weapons/WeaponFactory.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
#include "tables/TableBuildingData.h"
#include "tables/TableBuildingStatData.h"
#include "tables/TableSkillData.h"
#include "tables/generated/TableAccess_TableEffect.h"

namespace {
// The building loop's step, in milliseconds of game time.
constexpr int kTreeStepMs = 100;
}  // namespace

// Bases are initialised before members, so ActorViewModel gets its copy of model before
// _buildingModel moves from it.
BaseBuildingViewModel::BaseBuildingViewModel(std::shared_ptr<BaseBuildingModel> model,
                                             std::weak_ptr<IActorFactory> factory)
    : ActorViewModel(model, std::move(factory)), _buildingModel(std::move(model)) {
  if (const auto* row = _buildingModel->BuildingData()) SetKey(row->Key());
}

void BaseBuildingViewModel::CreateEquipment() {
  const auto* stat = _buildingModel->BuildingStatData();
  if (stat == nullptr) return;
  const auto self = std::static_pointer_cast<IActorViewModel>(shared_from_this());
  WeaponPtr weapon = WeaponFactory::CreateWeapon(stat->weapon(), self, true);
  // One weapon serves as both default and current. The default is set first because the next line
  // moves the pointer away.
  Model().SetDefaultWeapon(weapon);
  SetWeaponValue(std::move(weapon));
  SetSkillValue(SkillFactory::CreateSkill(stat->skill(), self, nullptr));
}

std::string BaseBuildingViewModel::Key() const {
  return ActorViewModel::Key();
}

::BuildingType BaseBuildingViewModel::BuildingType() const {
  const auto* row = _buildingModel->BuildingData();
  return row ? row->buildingType() : ::BuildingType::None;
}

// Calling this on a running building replaces the loop, so there is one at a time; a disposed
// building gets none.
void BaseBuildingViewModel::ExecuteBt() {
  StopBt();
  if (IsDisposed()) return;
  _btCts = TimeManager::GetCancellationTokenSource();
  RunBt(_btCts->Token()).Forget();
}

void BaseBuildingViewModel::StopBt() {
  if (!_btCts) return;
  // Forgotten before the cancel: the loop resumes inside it and must find itself stopped.
  engine::CancellationTokenSource cts = *_btCts;
  _btCts.reset();
  TimeManager::StopTimer(cts);
}

engine::Task<> BaseBuildingViewModel::RunBt(engine::CancellationToken token) {
  const std::weak_ptr<ActorViewModel> weak = weak_from_this();
  while (!token.IsCancellationRequested()) {
    // The strong reference lasts through the step and the delay after it, so BT_Play runs on a
    // living object. It is dropped between rounds, and the loop ends there if nothing else owns
    // the building.
    const auto self = weak.lock();
    if (!self) co_return;
    BT_Play();
    if (!co_await engine::Delay(kTreeStepMs, token).SuppressCancellationThrow()) co_return;
  }
}

void BaseBuildingViewModel::SetState(ActorState state) {
  // The tree asks for Idle or Battle again on step after step; ignoring the current state keeps
  // the animation from restarting each time.
  if (State() == state) return;
  // Written before the commands run, so a handler that reads State() already sees the new state.
  SetStateValue(state);
  switch (state) {
    case ActorState::Idle:
      OnIdle().Execute();
      break;
    case ActorState::Battle:
      OnAttack().Execute();
      break;
    case ActorState::Skill:
      ActorViewModel::SkillAttack(Position());
      break;
    case ActorState::Dead:
      OnDeadFucntion();
      break;
    default:
      break;
  }
}

void BaseBuildingViewModel::SkillAttack() {
  SetState(ActorState::Skill);
  const SkillPtr skill = Skill();
  if (!skill || skill->SkillData() == nullptr) return;
  // Every building leaves the Skill state when its skill's time is over; without that a plain
  // building would stay in it, neither attacking nor casting again, until target finding stops.
  ReturnFromSkill(Util::GetDelay(skill->SkillData()->duration())).Forget();
}

// The delay carries no token, so by its end the building may be gone, disposed or dead. The weak
// pointer is checked first, since members may be touched only once the lock has succeeded. The
// state is checked last, so a building that died during its skill stays Dead.
engine::Task<> BaseBuildingViewModel::ReturnFromSkill(int delayMs) {
  const std::weak_ptr<ActorViewModel> weak = weak_from_this();
  co_await engine::Delay(delayMs);
  const auto self = weak.lock();
  if (!self || IsDisposed()) co_return;
  if (State() == ActorState::Skill) Idle();
}

// Reached through SetState, which ignores a repeated Dead, so one death is reported to
// PlanetManager once. The view has already become a ruin by then.
void BaseBuildingViewModel::OnDeadFucntion() {
  SetTarget(nullptr);
  OnDead().Execute();
  const auto* stat = _buildingModel->BuildingStatData();
  if (PlanetManager* planetManager = PlanetManager::Instance()) {
    const engine::Vector2 pos = Position();
    planetManager->KillBuilding(stat, 0, engine::Vector3{pos.x, pos.y, 0.0f});
  }
  if (stat && !stat->destroyEffect().empty()) {
    OnEffect().Execute(
        EffectSkillData(Tamborel::Table::TableAccess::GetTableEffectData(stat->destroyEffect()), 0.0f, 0.0f,
                        0.0f, std::nullopt));
  }
}

void BaseBuildingViewModel::Dispose() {
  // The loop goes first: nothing ticks a tree whose actor is being released.
  StopBt();
  if (IsDisposed()) return;
  ActorViewModel::Dispose();
  // The weapon and its skill hold each other; disposing the weapon breaks that.
  if (const WeaponPtr weapon = Weapon()) {
    weapon->Dispose();
    SetWeaponValue(nullptr);
  }
  // CreateEquipment stored the same weapon here as well, so clearing only the current one would
  // leave the model still pointing to it.
  Model().SetDefaultWeapon(nullptr);
}

// A selector stops at the first child that does not fail, so the order is the priority, and
// IdleNode is the fallback.
NodePtr BaseBuildingViewModel::CreateBehaviorTree() {
  NodeList root;
  root.push_back(DeadNode());
  root.push_back(BattleNode());
  root.push_back(IdleNode());
  return std::make_unique<SelectorNode>(std::move(root));
}

// Succeeds without doing anything: while the state is Dead the selector stops here, and no later
// branch can set Idle or Battle again.
NodePtr BaseBuildingViewModel::DeadNode() {
  return std::make_unique<Decorator>(std::make_unique<ActionNode>(nullptr, [] { return true; }),
                                     [this] { return State() == ActorState::Dead; });
}

// Finds a target, then tries the skill, and turns to the weapon only if the skill action fails.
// When WeaponDistCondition fails too, the whole sequence fails and the root goes on to IdleNode.
NodePtr BaseBuildingViewModel::BattleNode() {
  // The nodes get a bare pointer because the actor owns its tree; a shared one would keep the
  // actor alive through itself.
  IActorViewModel* self = this;
  NodeList strike;
  strike.push_back(std::make_unique<WeaponDistCondition>(self));
  strike.push_back(std::make_unique<ActionNode>([this] { Attack(); }, [] { return true; }));
  NodeList choice;
  choice.push_back(std::make_unique<ActorSkillAction>(self));
  // Checked again here because the outer condition also lets in a building that has a skill but no
  // weapon.
  choice.push_back(std::make_unique<Decorator>(std::make_unique<SequenceNode>(std::move(strike)),
                                               [this] { return Weapon() != nullptr; }));
  NodeList fight;
  fight.push_back(std::make_unique<FindPlayerAction>(self));
  fight.push_back(std::make_unique<SelectorNode>(std::move(choice)));
  return std::make_unique<Decorator>(std::make_unique<SequenceNode>(std::move(fight)),
                                     [this] { return Weapon() != nullptr || Skill() != nullptr; });
}

NodePtr BaseBuildingViewModel::IdleNode() {
  return std::make_unique<ActionNode>([this] { Idle(); }, [] { return true; });
}
