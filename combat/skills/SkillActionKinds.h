#pragma once
#include "combat/skills/BaseSkillAction.h"

// The action kinds that act on the selected actors or move their owner. Each overrides only
// Execute: the shared first steps, then its own. The projectile kind is ProjectileSkillAction.

// Waits the action's duration, then damages each selected actor by the attack value.
class AttackSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

class HealSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// Heals each actor by the attack value as a percentage of its health stat.
class HealRateSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

class MpSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// A timed buff of the Stat row named by the sub key on each actor.
class BuffSkillAction : public BaseSkillAction {
 public:
  BuffSkillAction(const std::string& key, ActorViewModelWeak owner, std::weak_ptr<IWeapon> weapon);
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// Hands each actor the weapon named by the sub key.
class WeaponSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// Pushes each actor away from the action's point; completes when every push has.
class BashSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// Moves the owner towards the first selected actor at the attack value per second.
class DashSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// A unit owner leaps towards the first selected actor, at most AtkBase far, rising AtkMul high.
class JumpSkillAction : public BaseSkillAction {
 public:
  using BaseSkillAction::BaseSkillAction;
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// Drops a support capsule of the CapsuleGroup row named by the sub key.
class CapsuleSkillAction : public BaseSkillAction {
 public:
  CapsuleSkillAction(const std::string& key, ActorViewModelWeak owner, std::weak_ptr<IWeapon> weapon);
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};

// Spawns the SpawnGroup named by the sub key: squad units by capsule for a Team row, monster groups
// for an Enemy row, at a point in the owner's line of sight.
class SpawnSkillAction : public BaseSkillAction {
 public:
  // Line-of-sight re-placements tried in one frame; the rest wait for the next frames.
  static constexpr int kRaysPerFrame = 25;
  static constexpr int kMaxTries = 1000;

  SpawnSkillAction(const std::string& key, ActorViewModelWeak owner, std::weak_ptr<IWeapon> weapon);
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
};
