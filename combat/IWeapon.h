#pragma once
#include "combat/CombatTypes.h"
#include "combat/StatData.h"

namespace Tamborel::Table {
class TableWeaponData;
class TableSkillStatData;
}  // namespace Tamborel::Table

// The weapon every holder uses. Distances are squared; RateOfFire is seconds between two shots.
class IWeapon {
 public:
  virtual ~IWeapon() = default;

  virtual float Atk() const = 0;
  virtual float RateOfFire() const = 0;
  virtual float AtkDist() const = 0;
  virtual float ReloadTime() const = 0;
  virtual float Recoil() const = 0;
  // Shots left in reserve; -1 means unlimited.
  virtual int Ammo() const = 0;
  virtual int CurrentAmmo() const = 0;
  virtual const Tamborel::Table::TableWeaponData* WeaponData() const = 0;
  virtual void UseSkill(float value) = 0;
  virtual void CancelSkill() = 0;
  virtual bool IsFullAmmo() const = 0;
  virtual bool IsEmptyAmmo() const = 0;
  virtual bool IsRemove() const = 0;
  virtual void Reload() = 0;
  // The holder's modifiers by stat type, or null for the row's values alone.
  virtual void ResetStat(const StatDataMap<StatType>* weaponStatDic) = 0;
  virtual void AddSkillStat(const Tamborel::Table::TableSkillStatData* skillStatData) = 0;
  virtual void Collision(ActorViewModelPtr target) = 0;
  virtual void Dispose() = 0;
};
