#pragma once
#include <memory>
#include <optional>

#include "actors/BaseUnitViewModel.h"
#include "actors/PlayerModel.h"
#include "engine/core/Cancellation.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"

class PlayerFactory;
enum class PlanetState : int32_t;

// What every player-side unit shares: steering by direction, the reload timer, the formation origin,
// the two centre conditions of the squad, the mana lifetime of the AI helpers, and a behaviour tree of
// overridable branch builders (dead, battle, idle).
//
// Routines: the reload runs per frame on _reloadCts; the mana watch on _timerCts. Both end with
// Dispose, and a reload ends quietly when the unit dies (its remaining time stays until Revive).
class PlayerViewModel : public BaseUnitViewModel {
 public:
  PlayerViewModel(std::shared_ptr<PlayerModel> unit, std::weak_ptr<IActorFactory> actorFactory);

  // Asks the view to change its agent's radius (0: the remembered default).
  engine::ReactiveCommand<float>& OnNavmeshRadius() { return _onNavmeshRadius; }

  std::shared_ptr<::PlayerFactory> PlayerFactory() const;
  PlayerModel& GetPlayerModel() const { return *_playerModel; }
  float ReloadTimeValue() const { return _playerModel->ReloadTime().Value(); }
  const engine::ReadOnlyReactiveProperty<float>& ReloadTimeProperty() const {
    return _playerModel->ReloadTime();
  }
  bool IsReloading() const { return _reloadCts.has_value(); }
  engine::Vector2 Origin() const { return _origin; }
  ::PlanetState BattleState();

  virtual void Control(engine::Vector2 dir);
  // dist is squared.
  virtual void ControlAI(float dist);
  virtual void Reload();
  bool IsEmptyAmmo() const;
  bool IsFullAmmo() const;
  engine::Task<> WaitDisable();
  engine::Task<> WaitMp(engine::CancellationToken token);
  engine::Task<> WaitAmmo(engine::CancellationToken token);
  bool IsCenterBack();
  bool IsCenterIdle();
  void SetOrigin(engine::Vector2 pos) { _origin = pos; }
  void WarpOrigin();

  bool IsStopManaRegen() const override;
  void Attack() override;
  void Shoot(engine::Vector2 point) override;
  void Revive() override;
  void Dispose() override;

  virtual NodePtr DeadNode();
  virtual NodePtr ControlNode();
  virtual NodePtr BattleNode() { return nullptr; }
  virtual NodePtr AttackNode() { return nullptr; }
  virtual NodePtr IdleNode();

 protected:
  NodePtr CreateBehaviorTree() override;
  void SetReloadTime(float seconds) { _playerModel->ReloadTime().SetValue(seconds); }

 private:
  void StopReload();
  engine::Task<> ReloadRoutine(engine::CancellationToken token);

  std::shared_ptr<PlayerModel> _playerModel;
  engine::ReactiveCommand<float> _onNavmeshRadius;
  std::optional<engine::CancellationTokenSource> _timerCts;
  engine::Vector2 _origin;
  std::optional<engine::CancellationTokenSource> _reloadCts;
  engine::CompositeDisposable _subscriptions;
};
