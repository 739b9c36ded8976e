#pragma once
#include <memory>
#include <string>

#include "actors/IActorFactory.h"
#include "actors/PlayerModel.h"
#include "actors/PlayerViewModel.h"
#include "engine/di/ResolverRef.h"

// The squad's main kind; its model adds nothing to the player model.
class ShooterModel : public PlayerModel {
 public:
  using PlayerModel::PlayerModel;
};

// A shooter: it fights with the battle, attack and idle branches that the other armed kinds reuse,
// walks back to its formation origin between fights, knows its base form (OriginKey) and can be sold.
class ShooterViewModel : public PlayerViewModel {
 public:
  ShooterViewModel(std::shared_ptr<ShooterModel> unit, std::weak_ptr<IActorFactory> actorFactory);

  void Inject(engine::IObjectResolver& container) override;
  // A used-up picked weapon goes back to the default one first.
  void Reload() override;
  // The squad's control node; the shooter's own tree (the player unit's dead, battle and idle
  // branches) does not hold it, so the squad fights and walks home whatever the stick does.
  NodePtr ControlNode() override;
  NodePtr BattleNode() override;
  NodePtr AttackNode() override;
  NodePtr IdleNode() override;

 public:
  // The price of the unit: the merge group's cost, times the merge counts of the steps below it,
  // times the sell rate, to the nearest integer (halves to even). 0 without an Upgrade row or group.
  int GetSellCost();
  void ActiveSellFrame(bool active);
  // Sells the unit unless it is the last of the squad; answers whether it was sold.
  bool Sell(const ActorViewRef& view);

  // A unit of this base form is being drawn and merged: the unit must stay where it is.
  bool IsStopped() const;

  std::string OriginKey;

 private:
  // The injecting scope's resolver; empty once that scope is disposed (the sell frame and the
  // prices then read nothing of the battle).
  engine::ResolverRef _container;
};
