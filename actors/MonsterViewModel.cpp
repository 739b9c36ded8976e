/*
 * Gives a monster its decisions and the bookkeeping around them. CreateBehaviorTree builds one
 * selector whose branches are tried in the order dead or stunned, battle, movement order, idle, so
 * an earlier branch that succeeds keeps the later ones from running. Battle and Shoot work
 * together through AtkDelay on the shared model: a shot sets it, a detached wait clears it, and
 * the tree reads it before it lets the monster fight again. State changes and spawner listing are
 * passed on to the owning factory.
 */
#include "actors/MonsterViewModel.h"

#include "actors/IActorFactory.h"
#include "actors/MonsterFactory.h"
#include "actors/MonsterModel.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "combat/ai/ActionNode.h"
#include "combat/ai/BehaviourActions.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/ConditionNode.h"
#include "combat/ai/Decorator.h"
#include "combat/ai/TargetActions.h"
#include "engine/task/Tasks.h"

namespace {
// A movement order ends this close to its goal.
constexpr float kArrivalDistance = 0.5f;
// The tree asks for distances under kArrivalDistance, so this threshold has to stay inside the
// range the interface names as exact.
static_assert(kArrivalDistance <= IUnitViewModel::kRemainDistanceExactWithin);
}  // namespace

MonsterViewModel::MonsterViewModel(std::shared_ptr<MonsterModel> model, std::weak_ptr<IActorFactory> factory)
    : BaseUnitViewModel(model, std::move(factory)), _monsterModel(std::move(model)) {}

void MonsterViewModel::SetState(ActorState state) {
  // True only when the change crosses the border of Dead, in either direction. Idle to MoveTarget
  // or Dead to Dead settles nothing; Idle to Dead and Dead to Idle both do. It has to come before
  // the base call, while State() still gives the old state.
  if ((state == ActorState::Dead) != (State() == ActorState::Dead)) {
    if (const auto factory = std::dynamic_pointer_cast<MonsterFactory>(OwnerFactory()))
      factory->SettlePower();
  }
  BaseUnitViewModel::SetState(state);
}

float MonsterViewModel::RemainDistanceExactWithin() const {
  return kArrivalDistance;
}

int MonsterViewModel::AtkDelay() const {
  return _monsterModel->AtkDelay;
}

SpawnerAnswer MonsterViewModel::ActiveSpawner() {
  BaseUnitViewModel::ActiveSpawner();
  std::shared_ptr<IActorFactory> factory = Factory();
  if (!factory) return {nullptr, false};
  // The verdict is stored before the return, because std::move empties factory while the answer is
  // being built. shared_from_this also requires the monster to be owned by a shared_ptr already.
  const bool running = factory->AddActiveActor(std::static_pointer_cast<IActorViewModel>(shared_from_this()));
  return {std::move(factory), running};
}

SpawnerAnswer MonsterViewModel::DeactiveSpawner() {
  BaseUnitViewModel::DeactiveSpawner();
  std::shared_ptr<IActorFactory> factory = Factory();
  if (!factory) return {nullptr, false};
  const bool stopped =
      factory->RemoveActiveActor(std::static_pointer_cast<IActorViewModel>(shared_from_this()));
  return {std::move(factory), stopped};
}

void MonsterViewModel::Shoot(engine::Vector2 point) {
  BaseUnitViewModel::Shoot(point);
  const WeaponPtr weapon = Weapon();
  // Without a weapon, or with a reload time of zero or less, AtkDelay keeps its value and no wait
  // is started.
  if (!weapon || weapon->ReloadTime() <= 0.0f) return;
  _monsterModel->AtkDelay = Util::GetDelay(weapon->ReloadTime());
  DelayAsync(_monsterModel, _monsterModel->AtkDelay).Forget();
}

// The model is taken by value so that the coroutine's frame owns it across the wait; a reference
// could dangle once Shoot has returned.
engine::Task<> MonsterViewModel::DelayAsync(std::shared_ptr<MonsterModel> model, int delayMs) {
  co_await engine::Delay(delayMs);
  model->AtkDelay = 0;
}

void MonsterViewModel::Dead() {
  DropItem();
  BaseUnitViewModel::Dead();
}

// The nodes capture the raw this pointer, so the tree must not outlive the view model.
NodePtr MonsterViewModel::CreateBehaviorTree() {
  IActorViewModel* self = this;
  auto always = [] { return true; };

  // The empty action reports success, which ends the root selector here: a dead or stunned monster
  // does nothing further in this pass.
  NodePtr deadNode = std::make_unique<Decorator>(std::make_unique<ActionNode>(nullptr, always),
                                                 [this] { return State() == ActorState::Dead || IsSturn(); });

  NodeList attackInReach;
  attackInReach.push_back(std::make_unique<WeaponDistCondition>(self));
  attackInReach.push_back(std::make_unique<ActionNode>([this] { Attack(); }, always));
  NodeList closeIn;
  closeIn.push_back(std::make_unique<SequenceNode>(std::move(attackInReach)));
  closeIn.push_back(std::make_unique<MoveClosetAction>(self));
  // A skill is tried first. Only when that fails does the monster attack with its weapon in reach,
  // or else close in.
  NodeList fightChoice;
  fightChoice.push_back(std::make_unique<ActorSkillAction>(self));
  fightChoice.push_back(std::make_unique<SelectorNode>(std::move(closeIn)));
  NodeList fight;
  fight.push_back(std::make_unique<FindPlayerAction>(self));
  fight.push_back(std::make_unique<SelectorNode>(std::move(fightChoice)));
  NodeList battle;
  battle.push_back(std::make_unique<PassiveAction>(self));
  // PassiveAction stands before this gate, so it also runs during an attack delay. With AtkDelay
  // at 800 and no skill available the gate stays shut, the battle branch fails and the movement
  // branches get their turn.
  battle.push_back(std::make_unique<Decorator>(std::make_unique<SequenceNode>(std::move(fight)), [this] {
    const SkillPtr skill = Skill();
    return _monsterModel->AtkDelay <= 0 || (skill && skill->IsAvailable(ConditionType::None));
  }));
  NodePtr battleNode = std::make_unique<SequenceNode>(std::move(battle));

  NodeList arrive;
  // The comparison is strict: 0.4 left ends the order, exactly 0.5 does not.
  arrive.push_back(std::make_unique<ConditionNode>([this] { return RemainDistance() < kArrivalDistance; }));
  arrive.push_back(std::make_unique<ActionNode>([this] { SetState(ActorState::Idle); }, always));
  NodeList moveChoice;
  moveChoice.push_back(std::make_unique<SequenceNode>(std::move(arrive)));
  // Still on the way: success without an action keeps the root from reaching the idle branch,
  // which would replace the order with a follow or an Idle.
  moveChoice.push_back(std::make_unique<ActionNode>(nullptr, always));
  NodeList move;
  move.push_back(std::make_unique<ConditionNode>([this] { return State() == ActorState::MoveTarget; }));
  move.push_back(std::make_unique<SelectorNode>(std::move(moveChoice)));
  NodePtr moveNode = std::make_unique<SequenceNode>(std::move(move));

  NodeList follow;
  follow.push_back(std::make_unique<ShareTargetAction>(self));
  follow.push_back(std::make_unique<ConditionNode>([this] {
    const ActorViewModelPtr target = Target();
    if (!target || target->State() == ActorState::Dead) return false;
    const WeaponPtr weapon = Weapon();
    const engine::Vector2 d{target->Position().x - Position().x, target->Position().y - Position().y};
    // The squared distance is compared with AtkDist as it stands: with a value of 9, a target more
    // than 3 units away is followed. Without a weapon the limit is 0.
    return d.x * d.x + d.y * d.y > (weapon ? weapon->AtkDist() : 0.0f);
  }));
  // Walks to where the target stands: a move without control takes a destination point.
  follow.push_back(std::make_unique<ActionNode>(
      [this] {
        if (const ActorViewModelPtr target = Target()) Move(target->Position(), false);
      },
      always));
  NodeList idle;
  idle.push_back(std::make_unique<SequenceNode>(std::move(follow)));
  idle.push_back(std::make_unique<ActionNode>([this] { Idle(); }, always));
  NodePtr idleNode = std::make_unique<SelectorNode>(std::move(idle));

  NodeList root;
  root.push_back(std::move(deadNode));
  root.push_back(std::move(battleNode));
  root.push_back(std::move(moveNode));
  root.push_back(std::move(idleNode));
  return std::make_unique<SelectorNode>(std::move(root));
}
