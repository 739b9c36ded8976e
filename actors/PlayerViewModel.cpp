/*
 * Turns steering, ammunition and planet state into the unit's state changes. Control and ControlAI
 * write the move direction to the shared PlayerModel, and the reload countdown writes its
 * remaining seconds there, where the view picks them up. Two cancellation sources from TimeManager
 * carry the long-running routines: one for the reload, one for the mana watch. Routines hold a
 * weak reference and test it after each wait, before they touch a member. The behaviour tree is
 * put together from overridable branches, with death tested first.
 */
#include "actors/PlayerViewModel.h"

#include <cmath>

#include "actors/PlayerFactory.h"
#include "app/CameraManager.h"
#include "app/TimeManager.h"
#include "combat/IWeapon.h"
#include "combat/ai/ActionNode.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/Decorator.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetState.h"

namespace {
float SquaredLength(engine::Vector2 v) {
  return v.x * v.x + v.y * v.y;
}
}  // namespace

// The base gets a copy of the model pointer and is initialised first, so moving the parameter into
// _playerModel afterwards is sound.
PlayerViewModel::PlayerViewModel(std::shared_ptr<PlayerModel> unit, std::weak_ptr<IActorFactory> actorFactory)
    : BaseUnitViewModel(unit, std::move(actorFactory)), _playerModel(std::move(unit)) {
  // Every warp (the creation place, an appearance, a jump home) is the unit's formation origin.
  OnWarp().Subscribe([this](engine::Vector2 pos) { _origin = pos; }).AddTo(_subscriptions);
}

// Null when the owner is gone or is another kind of factory.
std::shared_ptr<::PlayerFactory> PlayerViewModel::PlayerFactory() const {
  return std::dynamic_pointer_cast<::PlayerFactory>(OwnerFactory());
}

::PlanetState PlayerViewModel::BattleState() {
  const PlanetManager* planetManager = GetPlanetManager().get();
  // Without a planet manager the state counts as Ready, so everything that asks for Play, such as
  // mana regeneration, stays off.
  return planetManager ? planetManager->BattleState() : ::PlanetState::Ready;
}

// The direction is stored before the state changes, so whoever reacts to Move already finds the
// new one. A zero direction means Idle; a dead unit ignores the call.
void PlayerViewModel::Control(engine::Vector2 dir) {
  if (State() == ActorState::Dead) return;
  _playerModel->MoveDir = dir;
  SetState(SquaredLength(dir) != 0.0f ? ActorState::Move : ActorState::Idle);
}

void PlayerViewModel::ControlAI(float dist) {
  if (State() == ActorState::Dead) return;
  const std::shared_ptr<::PlayerFactory> factory = PlayerFactory();
  const engine::Vector2 center = factory ? factory->GetCenterPos() : engine::Vector2();
  const engine::Vector2 pos = Position();
  const engine::Vector2 away{pos.x - center.x, pos.y - center.y};
  // Both sides are squared: with dist 9, a unit 2 away from the centre (4) clears its direction
  // and stays. This path leaves the agent's radius unchanged.
  if (SquaredLength(away) < dist) {
    _playerModel->MoveDir = {};
    return;
  }
  const CameraManager* camera = CameraManager::Instance();
  const bool onScreen = camera != nullptr && camera->IsCameraRange({pos.x, pos.y, 0.0f}, 1.0f);
  _onNavmeshRadius.Execute(onScreen ? 0.0f : 0.05f);
  const float length = std::sqrt(SquaredLength(away));
  // Scaled to length 1, so distance does not affect the steering strength; a near-zero length
  // gives no direction instead of a division by zero.
  _playerModel->MoveDir =
      length <= 0.00001f ? engine::Vector2() : engine::Vector2(away.x / length, away.y / length);
}

bool PlayerViewModel::IsEmptyAmmo() const {
  const WeaponPtr weapon = Weapon();
  return !weapon || weapon->IsEmptyAmmo();
}

// Also true without a weapon and while a reload is running, so a caller that reloads whenever this
// is false does not start a second one. Without a weapon IsEmptyAmmo is true as well.
bool PlayerViewModel::IsFullAmmo() const {
  const WeaponPtr weapon = Weapon();
  return !weapon || weapon->IsFullAmmo() || ReloadTimeValue() > 0.0f || _reloadCts.has_value();
}

void PlayerViewModel::Reload() {
  if (ReloadTimeValue() > 0.0f || _reloadCts) return;
  // Without a weapon there is nothing to reload (and no reload time to count).
  if (!Weapon()) return;
  // Set before the state changes below, so a Reload call made in reaction to them returns at the
  // first check.
  _reloadCts = TimeManager::GetCancellationTokenSource();
  Control({});
  SetState(ActorState::Idle);
  ReloadRoutine(_reloadCts->Token()).Forget();
}

// Counts the remaining time down by each frame's delta: 1.5 s at 0.5 s per frame takes three
// frames. A reload time of 0 skips the loop and refills at once. On death the routine leaves its
// source set, so IsReloading() stays true until Revive or Dispose stops it.
engine::Task<> PlayerViewModel::ReloadRoutine(engine::CancellationToken token) {
  const std::weak_ptr<ActorViewModel> weak = weak_from_this();
  const WeaponPtr weapon = Weapon();
  SetReloadTime(weapon ? weapon->ReloadTime() : 0.0f);
  while (!token.IsCancellationRequested() && ReloadTimeValue() > 0.0f) {
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
    if (weak.expired() || token.IsCancellationRequested()) co_return;
    if (State() == ActorState::Dead) co_return;
    SetReloadTime(ReloadTimeValue() - engine::Time::deltaTime());
  }
  if (token.IsCancellationRequested()) co_return;
  // The finished reload's source is released with the time manager, not left registered there.
  std::optional<engine::CancellationTokenSource> finished = std::move(_reloadCts);
  // Moving out of an optional leaves it engaged, so without this reset IsReloading() would stay
  // true and block the next reload. It comes before the time is set to 0, so observers of that 0
  // see the reload as over.
  _reloadCts.reset();
  SetReloadTime(0.0f);
  if (const WeaponPtr current = Weapon()) current->Reload();
  if (finished) TimeManager::StopTimer(*finished);
}

// Clears the member before cancelling, so code that reacts to the cancellation finds no reload
// running. The remaining time is untouched; Attack and Revive set it to 0 themselves.
void PlayerViewModel::StopReload() {
  if (!_reloadCts) return;
  engine::CancellationTokenSource cts = *_reloadCts;
  _reloadCts.reset();
  TimeManager::StopTimer(cts);
}

// Attacking with rounds left breaks off a running reload. With an empty weapon the call returns
// first, so the reload goes on.
void PlayerViewModel::Attack() {
  const WeaponPtr weapon = Weapon();
  if (!weapon || weapon->IsEmptyAmmo()) return;
  StopReload();
  SetReloadTime(0.0f);
  BaseUnitViewModel::Attack();
}

void PlayerViewModel::Shoot(engine::Vector2 point) {
  const WeaponPtr weapon = Weapon();
  // Unlike Attack, a unit without a weapon passes through to the base.
  if (weapon && weapon->IsEmptyAmmo()) return;
  BaseUnitViewModel::Shoot(point);
}

void PlayerViewModel::Revive() {
  StopReload();
  SetReloadTime(0.0f);
  if (const WeaponPtr weapon = Weapon()) weapon->Reload();
  SetState(ActorState::Idle);
}

// Ends a unit's life when its mana runs out. WaitMp gives no reason for returning, so the checks
// after it tell used-up mana from a cancelled or disposed unit.
engine::Task<> PlayerViewModel::WaitDisable() {
  const std::weak_ptr<ActorViewModel> weak = weak_from_this();
  _timerCts = TimeManager::GetCancellationTokenSource();
  const engine::CancellationToken token = _timerCts->Token();
  co_await WaitMp(token);
  if (weak.expired() || token.IsCancellationRequested() || !_timerCts) co_return;
  SetState(ActorState::Dead);
}

engine::Task<> PlayerViewModel::WaitMp(engine::CancellationToken token) {
  const std::weak_ptr<ActorViewModel> weak = weak_from_this();
  while (!token.IsCancellationRequested()) {
    if (weak.expired() || CurMp() <= 0.0f || State() == ActorState::Dead) co_return;
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  }
}

// Waits for the weapon to be gone or to report IsRemove(), or for the unit's death; an empty
// magazine alone does not end it.
engine::Task<> PlayerViewModel::WaitAmmo(engine::CancellationToken token) {
  const std::weak_ptr<ActorViewModel> weak = weak_from_this();
  while (!token.IsCancellationRequested()) {
    if (weak.expired() || IsDisposed()) co_return;
    const WeaponPtr weapon = Weapon();
    if (!weapon || weapon->IsRemove() || State() == ActorState::Dead) co_return;
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  }
}

bool PlayerViewModel::IsCenterBack() {
  if (BattleState() == ::PlanetState::Play) return false;
  const std::shared_ptr<::PlayerFactory> factory = PlayerFactory();
  if (!factory) return false;
  const engine::Vector2 center = factory->GetCenterPos();
  const engine::Vector2 pos = Position();
  const float d2 = SquaredLength({pos.x - center.x, pos.y - center.y});
  // Two thresholds keep the unit from switching back and forth: the return starts beyond 10 units
  // and, once in MoveTarget, goes on until within 2. At 5 units (25) an idle unit stays, while a
  // returning one keeps walking.
  return d2 > 100.0f || (d2 > 4.0f && State() == ActorState::MoveTarget);
}

// True outside Play when the unit stands more than 0.1 units from its formation origin (0.01 is
// squared).
bool PlayerViewModel::IsCenterIdle() {
  const engine::Vector2 pos = Position();
  return SquaredLength({_origin.x - pos.x, _origin.y - pos.y}) > 0.01f &&
         BattleState() != ::PlanetState::Play;
}

void PlayerViewModel::WarpOrigin() {
  if (!OnWarp().IsDisposed()) OnWarp().Execute(_origin);
}

bool PlayerViewModel::IsStopManaRegen() const {
  if (BaseUnitViewModel::IsStopManaRegen()) return true;
  // Mana regenerates during Play alone. The cast is needed because BattleState() is not const.
  return const_cast<PlayerViewModel*>(this)->BattleState() != ::PlanetState::Play;
}

// The order is the priority: dead, battle, idle. Branches that are null, as BattleNode is by
// default, are left out so that the selector never holds an empty child.
NodePtr PlayerViewModel::CreateBehaviorTree() {
  NodeList branches;
  for (NodePtr& node : MakeNodes(DeadNode(), BattleNode(), IdleNode())) {
    if (node) branches.push_back(std::move(node));
  }
  return std::make_unique<SelectorNode>(std::move(branches));
}

// While the unit is dead or IsSturn() holds, this branch succeeds without doing anything, which
// keeps the selector from reaching battle or idle.
NodePtr PlayerViewModel::DeadNode() {
  return std::make_unique<Decorator>(
      std::make_unique<SelectorNode>(MakeNodes(std::make_unique<ActionNode>(nullptr, [] { return true; }))),
      [this] { return State() == ActorState::Dead || IsSturn(); });
}

NodePtr PlayerViewModel::ControlNode() {
  return std::make_unique<ActionNode>(nullptr, [] { return false; });
}

// The fallback branch: it clears the steering, which also sets the state to Idle.
NodePtr PlayerViewModel::IdleNode() {
  return std::make_unique<ActionNode>([this] { Control({}); }, [] { return true; });
}

void PlayerViewModel::Dispose() {
  StopReload();
  if (_timerCts) {
    engine::CancellationTokenSource cts = *_timerCts;
    // Cleared before the cancellation, so a WaitDisable that resumes finds no timer and does not
    // set the unit to Dead. Both routines are stopped before the base disposes what they use.
    _timerCts.reset();
    TimeManager::StopTimer(cts);
  }
  _onNavmeshRadius.Dispose();
  _subscriptions.Clear();
  BaseUnitViewModel::Dispose();
}
