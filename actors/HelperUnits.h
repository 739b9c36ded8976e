#pragma once
#include <memory>

#include "actors/PlayerModel.h"
#include "actors/PlayerViewModel.h"
#include "actors/ShooterViewModel.h"

namespace Tamborel::Table {
class TableUnitData;
}  // namespace Tamborel::Table

// The squad factory's unit kinds besides the shooter: tanks, drones, robots, turrets, wagons, citizens
// and miners, each with an AI-controlled variant, and the AI-controlled shooter. They share the player
// unit's machinery and differ in their tree branches, in what they do when their weapon is used up and,
// for the AI kinds, in how they start, how long they live and how they follow the stick.

// The AI helpers that arrive with a full mana bar and live as long as it lasts.
template <class Base>
class FullManaModel : public Base {
 public:
  using Base::Base;

 protected:
  void InitReactiveProperties() override;
};

class TankModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AITankModel : public FullManaModel<TankModel> {
 public:
  using FullManaModel::FullManaModel;
};
class DroneModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AIDroneModel : public FullManaModel<DroneModel> {
 public:
  using FullManaModel::FullManaModel;
};
class RobotModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AIRobotModel : public FullManaModel<RobotModel> {
 public:
  using FullManaModel::FullManaModel;
};
class TurretModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AITurretModel : public FullManaModel<TurretModel> {
 public:
  using FullManaModel::FullManaModel;
};
class WagonModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AIWagonModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AIShooterModel : public ShooterModel {
 public:
  using ShooterModel::ShooterModel;
};
class CitizenModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AICitizenModel : public CitizenModel {
 public:
  using CitizenModel::CitizenModel;
};
class MinerModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};
class AIMinerModel : public MinerModel {
 public:
  using MinerModel::MinerModel;
};

// An armed helper: the shooter's battle and attack branches, the standard idle branch (stand with a
// full magazine, reload otherwise) and the squad's control node.
class ArmedViewModel : public PlayerViewModel {
 public:
  using PlayerViewModel::PlayerViewModel;
  NodePtr ControlNode() override;
  NodePtr BattleNode() override;
  NodePtr AttackNode() override;
  NodePtr IdleNode() override;

 protected:
  // The battle branch's last resort when the target is out of reach: walk to a free spot.
  virtual NodePtr ApproachNode();
  // Reload, or, with no weapon or a used-up one, what the kind does instead.
  void ReloadOr(bool dieWhenSpent);
};

class TankViewModel : public ArmedViewModel {
 public:
  using ArmedViewModel::ArmedViewModel;
  // A spent weapon is dropped and the tank lives on without one.
  void Reload() override;
};
// Drones and robots die at their first reload after their weapon is spent.
class DroneViewModel : public ArmedViewModel {
 public:
  using ArmedViewModel::ArmedViewModel;
  void Reload() override;
};
class RobotViewModel : public ArmedViewModel {
 public:
  using ArmedViewModel::ArmedViewModel;
  void Reload() override;
};
// A turret stands: out of reach of its target it does not walk; it has no control branch.
class TurretViewModel : public ArmedViewModel {
 public:
  using ArmedViewModel::ArmedViewModel;
  void Reload() override;
  NodePtr ControlNode() override { return PlayerViewModel::ControlNode(); }

 protected:
  NodePtr CreateBehaviorTree() override;
  NodePtr ApproachNode() override;
};
// The plain wagon never attacks: no battle branch, the player unit's idle.
class WagonViewModel : public PlayerViewModel {
 public:
  using PlayerViewModel::PlayerViewModel;
};

// The AI tank, drone, robot and turret: they follow the squad, wander near it while idle, arrive with
// full mana and die when it is spent.
template <class Base>
class AIArmedViewModel : public Base {
 public:
  using Base::Base;
  void Inject(engine::IObjectResolver& container) override;
  NodePtr ControlNode() override;
  NodePtr IdleNode() override;
};
using AITankViewModel = AIArmedViewModel<TankViewModel>;
using AIDroneViewModel = AIArmedViewModel<DroneViewModel>;
using AIRobotViewModel = AIArmedViewModel<RobotViewModel>;
// The AI turret keeps the turret's tree; only its start and life are the AI kinds'.
class AITurretViewModel : public TurretViewModel {
 public:
  using TurretViewModel::TurretViewModel;
  void Inject(engine::IObjectResolver& container) override;
};

class AIShooterViewModel : public ShooterViewModel {
 public:
  using ShooterViewModel::ShooterViewModel;
  NodePtr ControlNode() override;
  NodePtr IdleNode() override;
};

// The AI wagon follows the squad and lets a walk run on until it is within 2.2 of its end.
class AIWagonViewModel : public PlayerViewModel {
 public:
  using PlayerViewModel::PlayerViewModel;
  NodePtr ControlNode() override;
  NodePtr IdleNode() override;

 protected:
  NodePtr CreateBehaviorTree() override;
};

// Citizens never fight: dead, control, idle.
class CitizenViewModel : public PlayerViewModel {
 public:
  using PlayerViewModel::PlayerViewModel;
  NodePtr ControlNode() override;

 protected:
  NodePtr CreateBehaviorTree() override;
};
// The AI citizen walks back to the squad when the stick moves it far away and fidgets while idle.
class AICitizenViewModel : public CitizenViewModel {
 public:
  using CitizenViewModel::CitizenViewModel;
  engine::ReactiveCommand<>& OnReloadCommand() { return _onReloadCommand; }
  void Dispose() override;
  // The fidget: it does not revive anything.
  void Revive() override { _onReloadCommand.Execute(); }
  NodePtr ControlNode() override;
  NodePtr IdleNode() override;

 private:
  engine::ReactiveCommand<> _onReloadCommand;
};

// Miners only idle.
class MinerViewModel : public PlayerViewModel {
 public:
  using PlayerViewModel::PlayerViewModel;

 protected:
  NodePtr CreateBehaviorTree() override;
};
// The AI miner stays on its spot: it cannot be bashed.
class AIMinerViewModel : public MinerViewModel {
 public:
  using MinerViewModel::MinerViewModel;
  engine::Task<> Bash(engine::Vector2 dir, float time) override;
};

// The model and view model of a player-side unit of the row's kind (the AI variant for an AI key).
struct PlayerUnit {
  std::shared_ptr<PlayerModel> Model;
  std::shared_ptr<PlayerViewModel> ViewModel;
};
PlayerUnit MakePlayerUnit(const Tamborel::Table::TableUnitData& unitData, bool isAI,
                          std::weak_ptr<IActorFactory> factory);
