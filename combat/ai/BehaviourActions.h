#pragma once
#include "combat/ai/ActorNode.h"
#include "combat/ai/ConditionNode.h"
#include "engine/core/Vector2.h"

class PlayerViewModel;

// Zeroes TargetCnt (a later finder sets it) and switches the unit's passive by its condition.
class PassiveAction : public UnitNode {
 public:
  using UnitNode::UnitNode;
  bool Execute() override;
};

// Casts the actor's skill when it can; true while a cast plays, so the branch keeps the actor.
class ActorSkillAction : public ActorNode {
 public:
  using ActorNode::ActorNode;
  bool Execute() override;
};

// The squad unit has strayed from the squad outside the fight.
class CenterDistCondition : public ConditionNode {
 public:
  explicit CenterDistCondition(PlayerViewModel* playerViewModel)
      : ConditionNode(nullptr), _playerViewModel(playerViewModel) {}
  bool Execute() override;

 private:
  PlayerViewModel* _playerViewModel;
};

// The squad unit stands away from its formation origin outside the fight.
class CenterIdleCondition : public ConditionNode {
 public:
  explicit CenterIdleCondition(PlayerViewModel* playerViewModel)
      : ConditionNode(nullptr), _playerViewModel(playerViewModel) {}
  bool Execute() override;

 private:
  PlayerViewModel* _playerViewModel;
};

// An AI helper that has arrived waits about a second, then wanders to a point near the squad centre.
class AIIdleAction : public UnitNode {
 public:
  using UnitNode::UnitNode;
  bool Execute() override;

 private:
  engine::Vector2 _targetPos;
  float _waitTimer = 0.0f;
};

// A citizen stands for 4 to 7 seconds, then goes about its work (Revive), and again every 15 to 20.
class CitizenIdleAction : public UnitNode {
 public:
  explicit CitizenIdleAction(IActorViewModel* actorViewModel);
  bool Execute() override;

 private:
  float _waitTimer = 0.0f;
  float _waitTime = 0.0f;
};
