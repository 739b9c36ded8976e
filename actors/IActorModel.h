#pragma once
#include <string>

#include "combat/CombatTypes.h"
#include "engine/core/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/Enums.h"
#include "framework/OrderedDictionary.h"

using StatValueMap = Tamborel::OrderedDictionary<StatType, float>;

// What a view model reads and writes on its model.
class IActorModel {
 public:
  virtual ~IActorModel() = default;

  virtual ::UnitType UnitType() const = 0;
  virtual ::Team Team() const = 0;
  virtual engine::Vector2 ShootPoint() const = 0;
  virtual void SetShootPoint(engine::Vector2 point) = 0;
  virtual float Scale() const = 0;
  virtual const std::string& WeaponKey() const = 0;
  // The stats in the order they were first set. They change only through SetStatValue and ClearStats,
  // so a model can keep a faster copy in step.
  virtual const StatValueMap& StatDictionary() const = 0;
  // One stat (0 where none is set).
  virtual float StatValue(StatType statType) const = 0;
  virtual void SetStatValue(StatType statType, float value) = 0;
  virtual void ClearStats() = 0;
  virtual const WeaponPtr& DefaultWeapon() const = 0;
  virtual void SetDefaultWeapon(WeaponPtr weapon) = 0;
  // Power, CurHp, CurMp, Target and Position are each the same property object for the model's life
  // (CurHp: from the first Init on, or never); Init gives them fresh values and no observers.
  virtual engine::ReactiveProperty<int>& Power() = 0;
  virtual engine::ReactiveProperty<ActorState>& State() = 0;
  // Null until a concrete model creates it.
  virtual engine::ReactiveProperty<int>* CurHp() = 0;
  virtual engine::ReactiveProperty<float>& CurMp() = 0;
  virtual engine::ReactiveProperty<WeaponPtr>& Weapon() = 0;
  virtual engine::ReactiveProperty<SkillPtr>& Skill() = 0;
  virtual engine::ReactiveProperty<engine::Vector2>& Position() = 0;
  virtual engine::ReactiveProperty<ActorViewModelPtr>& Target() = 0;
  // Releases the reactive values and clears the stat maps.
  virtual void Dispose() = 0;
};
