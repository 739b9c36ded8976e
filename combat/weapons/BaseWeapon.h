#pragma once
#include <array>
#include <string>

#include "combat/IWeapon.h"

// A weapon that fires its skill at the owner's target without counting ammunition (melee weapons
// and weapons without a type). The owner is held weakly: the owner's model holds the weapon.
class BaseWeapon : public IWeapon {
 public:
  // ammo is the reserve: -1 unlimited.
  BaseWeapon(const std::string& key, ActorViewModelWeak owner, int ammo);
  ~BaseWeapon() override = default;

  float Atk() const override { return Stat(StatType::WeaponAtk); }
  float RateOfFire() const override { return Stat(StatType::Rps); }
  float AtkDist() const override { return Stat(StatType::Dist); }
  float ReloadTime() const override { return Stat(StatType::Reload); }
  float Recoil() const override { return Stat(StatType::Recoil); }
  int Ammo() const override { return _ammo; }
  int CurrentAmmo() const override { return _currentAmmo; }
  void SetCurrentAmmo(int currentAmmo) { _currentAmmo = currentAmmo; }
  const Tamborel::Table::TableWeaponData* WeaponData() const override { return _weaponData; }
  const SkillPtr& GetSkill() const { return _skill; }
  void SetSkill(SkillPtr skill) { _skill = std::move(skill); }

  void UseSkill(float value) override;
  void CancelSkill() override;
  // The magazine tests use the magazine size after modifiers, the one Reload fills to.
  bool IsFullAmmo() const override;
  bool IsEmptyAmmo() const override;
  bool IsRemove() const override;
  void Reload() override;
  void ResetStat(const StatDataMap<StatType>* weaponStatDic) override;
  void AddSkillStat(const Tamborel::Table::TableSkillStatData* skillStatData) override;
  void Collision(ActorViewModelPtr target) override;
  void Dispose() override;

  // The magazine size after modifiers, as a whole number.
  int MagazineCapacity() const;

 protected:
  ActorViewModelPtr Owner() const { return _owner.lock(); }
  // Runs once the weapon is a shared object (the skill keeps the weapon it belongs to).
  void CreateSkill(const WeaponPtr& self);
  friend class WeaponFactory;

 private:
  float Stat(StatType statType) const;

  // The weapon's own stats, the only ones ResetStat sets, by type (0 where unset): searches and
  // conditions read the range of every weapon on the field each step, and a plain array beside the
  // object's header costs no walk through a hash index.
  static constexpr size_t kStats = static_cast<size_t>(StatType::Rps) + 1;
  std::array<float, kStats> _stats{};
  ActorViewModelWeak _owner;
  SkillPtr _skill;
  int _ammo = 0;
  int _currentAmmo = 0;
  const Tamborel::Table::TableWeaponData* _weaponData = nullptr;
};
