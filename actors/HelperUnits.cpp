/*
 * Builds the behaviour trees of the helper units and pairs each unit type with its model and view
 * model. A tree is a selector over branches in order of priority, with death first, and the kinds
 * differ in which branches they include or override. Leaf nodes call back into the view model that
 * owns the tree, so the virtual Reload and ApproachNode let a kind change its conduct without
 * rebuilding the branch. The AI armed kinds also refill their mana after injection and then start
 * the watch that ends them.
 */
#include "actors/HelperUnits.h"

#include "actors/PlayerFactory.h"
#include "combat/IWeapon.h"
#include "combat/ai/ActionNode.h"
#include "combat/ai/BehaviourActions.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/ConditionNode.h"
#include "combat/ai/Decorator.h"
#include "combat/ai/TargetActions.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"

namespace {

// Squared distances from the squad's centre that the AI kinds keep.
constexpr float kHelperFollowRadius = 25.0f;
// Squared like the one above: citizens keep within 4 units, the other helpers within 5.
constexpr float kCitizenFollowRadius = 16.0f;
// The AI wagon lets a walk run on while more than this is left of it.
constexpr float kWagonArrival = 2.2f;
// The idle branch compares the remaining distance with this threshold, so it has to lie in the
// range where that distance is exact.
static_assert(kWagonArrival < IUnitViewModel::kRemainDistanceExactWithin);

// An action whose check is true at once. It suits the end of a sequence or the last choice of a
// selector, where nothing is left to wait for.
NodePtr Succeed(std::function<void()> action) {
  return std::make_unique<ActionNode>(std::move(action), [] { return true; });
}

// Lets the factory build the follow branch around the given squared radius. Without a factory it
// falls back to the player unit's node, and that call must stay qualified: a plain ControlNode()
// would dispatch to the override that called here and recurse without end.
NodePtr AINode(PlayerViewModel* unit, float radius) {
  const std::shared_ptr<PlayerFactory> factory = unit->PlayerFactory();
  if (!factory) return unit->PlayerViewModel::ControlNode();
  return factory->CreateAINode(unit, &unit->GetPlayerModel(), radius);
}

// As AINode, but with the squad's own control node and no radius; the qualified fallback avoids
// the same recursion.
NodePtr SquadControlNode(PlayerViewModel* unit) {
  const std::shared_ptr<PlayerFactory> factory = unit->PlayerFactory();
  if (!factory) return unit->PlayerViewModel::ControlNode();
  return factory->CreateControlNode(unit, &unit->GetPlayerModel());
}

// Joins the branches in the order given, which is their priority. Null entries are dropped, so a
// kind whose node method returns nothing simply lacks that branch.
NodePtr TreeOf(NodeList branches) {
  NodeList present;
  for (NodePtr& node : branches) {
    if (node) present.push_back(std::move(node));
  }
  return std::make_unique<SelectorNode>(std::move(present));
}

// False both for no weapon and for one that is used up; callers treat the two alike.
bool HasUsableWeapon(const IActorViewModel& unit) {
  const WeaponPtr weapon = unit.Weapon();
  return weapon && !weapon->IsRemove();
}

}  // namespace

// The base sets its starting values first and the full mana then overwrites them. Without a stat
// row the base's value stays.
template <class Base>
void FullManaModel<Base>::InitReactiveProperties() {
  Base::InitReactiveProperties();
  if (const auto* stat = this->UnitStatData()) this->CurMp().SetValue(static_cast<float>(stat->mp()));
}

// The template's body is visible only here, so every base used through the header needs its line;
// a new one without it fails to link.
template class FullManaModel<TankModel>;
template class FullManaModel<DroneModel>;
template class FullManaModel<RobotModel>;
template class FullManaModel<TurretModel>;

NodePtr ArmedViewModel::ControlNode() {
  return SquadControlNode(this);
}

NodePtr ArmedViewModel::ApproachNode() {
  return std::make_unique<MoveClosetAction>(this);
}

// The passive runs first, then the search for an enemy, and only with both done does the choice
// begin: skill, reload on an empty magazine, attack, approach. With ammunition left and the target
// out of range, the reload condition and the distance condition both fail, so the unit falls
// through to ApproachNode.
NodePtr ArmedViewModel::BattleNode() {
  auto reload = std::make_unique<SequenceNode>(MakeNodes(
      std::make_unique<ConditionNode>([this] { return IsEmptyAmmo(); }), Succeed([this] { Reload(); })));
  auto choice = std::make_unique<SelectorNode>(
      MakeNodes(std::make_unique<ActorSkillAction>(this), std::move(reload), AttackNode(), ApproachNode()));
  return std::make_unique<SequenceNode>(MakeNodes(
      std::make_unique<PassiveAction>(this), std::make_unique<FindEnemyAction>(this), std::move(choice)));
}

NodePtr ArmedViewModel::AttackNode() {
  auto attack = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<WeaponDistCondition>(this), Succeed([this] { Attack(); })));
  // The guard covers the whole attack sequence: no target, a dead one or an empty magazine closes
  // the branch before distance is looked at.
  return std::make_unique<Decorator>(std::move(attack), [this] {
    const ActorViewModelPtr target = Target();
    return target && target->State() != ActorState::Dead && !IsEmptyAmmo();
  });
}

// A full magazine means standing still; anything less calls Reload. That call is virtual, so a
// drone, robot or turret idling with a spent weapon that does not count as full dies from here.
NodePtr ArmedViewModel::IdleNode() {
  auto stand = std::make_unique<SequenceNode>(MakeNodes(
      std::make_unique<ConditionNode>([this] { return IsFullAmmo(); }), Succeed([this] { Control({}); })));
  return std::make_unique<SelectorNode>(MakeNodes(std::move(stand), Succeed([this] { Reload(); })));
}

void ArmedViewModel::ReloadOr(bool dieWhenSpent) {
  if (HasUsableWeapon(*this)) {
    // Qualified on purpose: the kinds' Reload overrides call this method, and a virtual call would
    // come straight back.
    PlayerViewModel::Reload();
    return;
  }
  Control({});
  if (dieWhenSpent) SetState(ActorState::Dead);
}

// Three cases, none of which kills the tank. A used-up weapon puts it into Idle and is changed,
// with no reload in the same call; with no weapon it only stops; otherwise the normal reload runs.
void TankViewModel::Reload() {
  const WeaponPtr weapon = Weapon();
  if (weapon && weapon->IsRemove()) {
    SetState(ActorState::Idle);
    ChangeWeapon("");
    return;
  }
  if (!weapon) {
    Control({});
    return;
  }
  PlayerViewModel::Reload();
}

// A missing weapon counts as spent too, so a reload while unarmed is also fatal.
void DroneViewModel::Reload() {
  ReloadOr(true);
}
void RobotViewModel::Reload() {
  ReloadOr(true);
}
void TurretViewModel::Reload() {
  ReloadOr(true);
}

// Takes the place of the walk at the end of the battle choice, so a target out of reach makes the
// turret hold still.
NodePtr TurretViewModel::ApproachNode() {
  return Succeed([this] { Control({}); });
}

NodePtr TurretViewModel::CreateBehaviorTree() {
  return TreeOf(MakeNodes(DeadNode(), BattleNode(), IdleNode()));
}

// If there is no stat row the mana stays as the base left it, and the watch starts all the same.
template <class Base>
void AIArmedViewModel<Base>::Inject(engine::IObjectResolver& container) {
  Base::Inject(container);
  // Injection clears the mana to initMp; these helpers arrive full and live as long as it lasts, so
  // the full bar comes back before the watch starts (with initMp 0 they would die at once).
  if (const auto* stat = this->UnitModel().UnitStatData())
    this->SetCurMpValue(static_cast<float>(stat->mp()));
  this->WaitDisable().Forget();
}

template <class Base>
NodePtr AIArmedViewModel<Base>::ControlNode() {
  return AINode(this, kHelperFollowRadius);
}

// Wanders with a full magazine, reloads with a partial one, and stands when the weapon is missing
// or spent. The decorator keeps the last case away from Reload, so idling never triggers the death
// that a drone's or robot's Reload brings; only the battle branch can.
template <class Base>
NodePtr AIArmedViewModel<Base>::IdleNode() {
  auto wander = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<ConditionNode>([this] { return this->IsFullAmmo(); }),
                std::make_unique<AIIdleAction>(this)));
  auto armed = std::make_unique<Decorator>(
      std::make_unique<SelectorNode>(MakeNodes(std::move(wander), Succeed([this] { this->Reload(); }))),
      [this] { return HasUsableWeapon(*this); });
  return std::make_unique<SelectorNode>(MakeNodes(std::move(armed), Succeed([this] { this->Control({}); })));
}

template class AIArmedViewModel<TankViewModel>;
template class AIArmedViewModel<DroneViewModel>;
template class AIArmedViewModel<RobotViewModel>;

// Repeats the refill and the watch of AIArmedViewModel instead of deriving from it, because that
// template would also bring the follow and wander nodes.
void AITurretViewModel::Inject(engine::IObjectResolver& container) {
  TurretViewModel::Inject(container);
  if (const auto* stat = UnitModel().UnitStatData()) SetCurMpValue(static_cast<float>(stat->mp()));
  WaitDisable().Forget();
}

NodePtr AIShooterViewModel::CreateBehaviorTree() {
  return PlayerViewModel::CreateBehaviorTree();
}

NodePtr AIShooterViewModel::ControlNode() {
  return AINode(this, kHelperFollowRadius);
}

// Unlike the other armed AI kinds there is no check for a usable weapon: whenever the magazine is
// not full, Reload is called.
NodePtr AIShooterViewModel::IdleNode() {
  auto wander = std::make_unique<SequenceNode>(
      MakeNodes(std::make_unique<ConditionNode>([this] { return IsFullAmmo(); }),
                std::make_unique<AIIdleAction>(this)));
  return std::make_unique<SelectorNode>(MakeNodes(std::move(wander), Succeed([this] { Reload(); })));
}

NodePtr AIWagonViewModel::ControlNode() {
  return AINode(this, kHelperFollowRadius);
}

NodePtr AIWagonViewModel::IdleNode() {
  // This branch does nothing but win the selector, which keeps the stop below from running. With
  // 3.0 left the walk goes on; with 2.0 the guard fails and Control({}) ends it.
  auto walking = std::make_unique<Decorator>(std::make_unique<ActionNode>(nullptr, [] { return true; }),
                                             [this] { return RemainDistance() > kWagonArrival; });
  return std::make_unique<SelectorNode>(MakeNodes(std::move(walking), Succeed([this] { Control({}); })));
}

NodePtr AIWagonViewModel::CreateBehaviorTree() {
  return TreeOf(MakeNodes(DeadNode(), ControlNode(), IdleNode()));
}

NodePtr CitizenViewModel::ControlNode() {
  return SquadControlNode(this);
}

NodePtr CitizenViewModel::CreateBehaviorTree() {
  return TreeOf(MakeNodes(DeadNode(), ControlNode(), IdleNode()));
}

void AICitizenViewModel::Dispose() {
  // Tested before the base call, which marks the object as disposed; this way a second Dispose
  // leaves the command alone.
  if (IsDisposed()) return;
  CitizenViewModel::Dispose();
  _onReloadCommand.Dispose();
}

NodePtr AICitizenViewModel::ControlNode() {
  return AINode(this, kCitizenFollowRadius);
}

NodePtr AICitizenViewModel::IdleNode() {
  return std::make_unique<CitizenIdleAction>(this);
}

// With neither a control nor a battle branch, the stick and enemies have no way into this tree.
NodePtr MinerViewModel::CreateBehaviorTree() {
  return TreeOf(MakeNodes(DeadNode(), IdleNode()));
}

// The co_return makes this a coroutine that finishes without moving the unit, so a caller awaiting
// the bash just carries on.
engine::Task<> AIMinerViewModel::Bash(engine::Vector2, float) {
  co_return;
}

namespace {

// Model and view model share one model instance. The factory is passed on as a weak pointer, so
// units do not keep it alive.
template <class Model, class ViewModel>
PlayerUnit Make(const std::string& key, ::Team team, std::weak_ptr<IActorFactory> factory) {
  auto model = ActorModel::Create<Model>(key, team);
  auto viewModel = std::make_shared<ViewModel>(model, std::move(factory));
  return {model, viewModel};
}

}  // namespace

// The row's unit type picks the kind and isAI the variant; the team is the player's except where a
// case says otherwise.
PlayerUnit MakePlayerUnit(const Tamborel::Table::TableUnitData& unitData, bool isAI,
                          std::weak_ptr<IActorFactory> factory) {
  const std::string& key = unitData.Key();
  const ::Team team = ::Team::Player;
  switch (unitData.unitType()) {
    case ::UnitType::Tank:
      return isAI ? Make<AITankModel, AITankViewModel>(key, team, factory)
                  : Make<TankModel, TankViewModel>(key, team, factory);
    case ::UnitType::Drone:
      // The AI drone has no side: monsters do not hunt it.
      return isAI ? Make<AIDroneModel, AIDroneViewModel>(key, ::Team::None, factory)
                  : Make<DroneModel, DroneViewModel>(key, team, factory);
    case ::UnitType::Robot:
      return isAI ? Make<AIRobotModel, AIRobotViewModel>(key, team, factory)
                  : Make<RobotModel, RobotViewModel>(key, team, factory);
    case ::UnitType::Turret:
      return isAI ? Make<AITurretModel, AITurretViewModel>(key, team, factory)
                  : Make<TurretModel, TurretViewModel>(key, team, factory);
    case ::UnitType::Wagon:
      return isAI ? Make<AIWagonModel, AIWagonViewModel>(key, team, factory)
                  : Make<WagonModel, WagonViewModel>(key, team, factory);
    case ::UnitType::Citizen:
      return isAI ? Make<AICitizenModel, AICitizenViewModel>(key, team, factory)
                  : Make<CitizenModel, CitizenViewModel>(key, team, factory);
    case ::UnitType::Miner:
      return isAI ? Make<AIMinerModel, AIMinerViewModel>(key, team, factory)
                  : Make<MinerModel, MinerViewModel>(key, team, factory);
    // Every type without a case of its own becomes a shooter.
    default:
      return isAI ? Make<AIShooterModel, AIShooterViewModel>(key, team, factory)
                  : Make<ShooterModel, ShooterViewModel>(key, team, factory);
  }
}
