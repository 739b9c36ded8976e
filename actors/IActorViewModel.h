#pragma once
#include <cstdint>
#include <string>

#include "combat/CombatTypes.h"
#include "combat/EffectSkillData.h"
#include "engine/core/Vector2.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

// A push for one frame: the displacement, and whether the actor turns to face it.
struct ForceMoveData {
  engine::Vector2 Dir;
  bool Turn = false;
};

// The values a target search reads of every candidate, as plain fields in one small block: a search
// offers every actor on the field, so each read costs one cache line instead of a walk through the
// model to its reactive properties. The view model writes them wherever it writes the authoritative
// value (the position and state properties, the body radius), before the change is announced, so
// an observer or a search never sees them differ; the team never changes.
struct ActorSearchFields {
  engine::Vector2 position;
  ActorState state = ActorState::Idle;
  ::Team team = ::Team::None;
  float radius = 0.0f;
};

// What combat, the planet battle and the screens use to act on any actor.
class IActorViewModel {
 public:
  virtual ~IActorViewModel() = default;

  // Read without a virtual call; the same values as Position(), State(), Team() and Radius().
  const ActorSearchFields& SearchFields() const { return _searchFields; }
  // How many times any actor's search position has been written: a copy of positions taken at one
  // count still holds while the count stays.
  static uint64_t SearchPositionWrites();

  virtual std::string Key() const = 0;
  virtual int ID() const = 0;
  virtual void SetID(int id) = 0;
  virtual ::Team Team() const = 0;
  virtual ActorState State() const = 0;
  virtual ::UnitType UnitType() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<int>& Power() const = 0;
  virtual float CurMp() const = 0;
  virtual int Score() const = 0;
  virtual float Scale() const = 0;
  virtual float Radius() const = 0;
  virtual void SetRadius(float radius) = 0;
  virtual float HpRate() const = 0;
  virtual bool IsWeaponDefault() const = 0;
  virtual engine::Vector2 Position() const = 0;
  virtual void SetPosition(engine::Vector2 position) = 0;
  virtual engine::Vector2 ShootPoint() const = 0;
  virtual WeaponPtr Weapon() const = 0;
  virtual SkillPtr Skill() const = 0;
  virtual ActorViewModelPtr Target() const = 0;
  virtual int TargetCnt() const = 0;
  virtual void SetTargetCnt(int count) = 0;

  virtual void Idle() = 0;
  virtual void Attack() = 0;
  virtual void SkillAttack() = 0;
  virtual void SkillAttack(engine::Vector2 point) = 0;
  virtual void Shoot(engine::Vector2 point) = 0;
  virtual void SetScore(int score) = 0;
  // Returns the hit points actually lost.
  virtual int Damage(int atk) = 0;
  // heal -1 restores to full; returns the hit points gained.
  virtual int Heal(int heal) = 0;
  virtual void ManaRegen(float mp) = 0;
  virtual void ClearMana() = 0;
  virtual void ClearWeapon() = 0;
  virtual void Buff(StatType statType, float value, AddType addType, float duration) = 0;
  virtual float GetStat(StatType statType) const = 0;
  virtual void ForceMove(engine::Vector2 dir) = 0;
  virtual engine::Task<> Bash(engine::Vector2 dir, float time) = 0;
  virtual void SetTarget(ActorViewModelPtr target) = 0;
  virtual bool ChangeWeapon(const std::string& weaponKey) = 0;
  virtual void Collision(ActorViewModelPtr target) = 0;
  virtual void BT_Play() = 0;

  virtual const engine::ReadOnlyReactiveProperty<ActorState>& StateProperty() const = 0;
  // Null while the model has no hit points (a model without CurHp).
  virtual const engine::ReadOnlyReactiveProperty<int>* CurHpProperty() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<float>& CurMpProperty() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<engine::Vector2>& PositionProperty() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<WeaponPtr>& WeaponProperty() const = 0;
  virtual const engine::ReadOnlyReactiveProperty<ActorViewModelPtr>& TargetProperty() const = 0;

  virtual engine::ReactiveCommand<>& OnIdle() = 0;
  virtual engine::ReactiveCommand<>& OnAttack() = 0;
  virtual engine::ReactiveCommand<>& OnSkillAttack() = 0;
  virtual engine::ReactiveCommand<>& OnChangeWeapon() = 0;
  virtual engine::ReactiveCommand<int>& OnHit() = 0;
  virtual engine::ReactiveCommand<>& OnDead() = 0;
  virtual engine::ReactiveCommand<EffectSkillData>& OnEffect() = 0;
  virtual engine::ReactiveCommand<ForceMoveData>& OnForceMove() = 0;
  virtual engine::ReactiveCommand<engine::Vector2>& OnWarp() = 0;

  // Releases the commands, the skill and the model; a second call does nothing.
  virtual void Dispose() = 0;
  // Stops the actor's own timers.
  virtual void Destroy() = 0;

 protected:
  // Written by the implementation only, at each write of the value it mirrors; the position through
  // SetSearchPosition, which counts the write.
  ActorSearchFields _searchFields;
  void SetSearchPosition(engine::Vector2 position);
};
