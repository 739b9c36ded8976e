/*
 * Keeps a weapon's ammunition and stats and passes attacks and hits on to its one skill. The
 * constructor reads the row and computes the stats; the skill comes with a separate CreateSkill
 * call, and until then the skill methods do nothing. Reload moves rounds from the reserve, _ammo,
 * into the magazine, _currentAmmo.
 */
#include "combat/weapons/BaseWeapon.h"

#include <algorithm>

#include "actors/IActorViewModel.h"
#include "combat/ISkill.h"
#include "combat/skills/SkillFactory.h"
#include "framework/Util.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableWeapon.h"

using Tamborel::Util;

BaseWeapon::BaseWeapon(const std::string& key, ActorViewModelWeak owner, int ammo)
    : _owner(std::move(owner)),
      _ammo(ammo),
      _weaponData(Tamborel::Table::TableAccess::GetTableWeaponData(key)) {
  ResetStat(nullptr);
}

// Needs a shared pointer to this weapon, which does not exist yet while the constructor runs.
void BaseWeapon::CreateSkill(const WeaponPtr& self) {
  if (_weaponData == nullptr) return;
  _skill = SkillFactory::CreateSkill(_weaponData->skill(), Owner(), self);
}

float BaseWeapon::Stat(StatType statType) const {
  const auto slot = static_cast<size_t>(statType);
  return slot < kStats ? _stats[slot] : 0.0f;
}

void BaseWeapon::UseSkill(float value) {
  if (!_skill || _skill->SkillData() == nullptr) return;
  const ActorViewModelPtr owner = Owner();
  if (!owner) return;
  // The skill runs on by itself; its result is not awaited.
  _skill->ExecuteSkill(owner->Target(), value, ConditionType::None).Forget();
}

void BaseWeapon::CancelSkill() {
  if (_skill) _skill->CancelSkill();
}

int BaseWeapon::MagazineCapacity() const {
  return Util::ToIntRound(Stat(StatType::Ammo));
}

bool BaseWeapon::IsFullAmmo() const {
  // An empty reserve counts as full too, as Reload would have nothing to load.
  return _currentAmmo >= MagazineCapacity() || _ammo == 0;
}

bool BaseWeapon::IsEmptyAmmo() const {
  // A row with no ammo has no magazine to run dry, so it is not reported as empty.
  return _currentAmmo == 0 && _weaponData != nullptr && _weaponData->ammo() > 0;
}

bool BaseWeapon::IsRemove() const {
  return _ammo == 0 && IsEmptyAmmo();
}

void BaseWeapon::Reload() {
  if (_ammo == 0) return;
  const int capacity = MagazineCapacity();
  if (_ammo == -1) {
    _currentAmmo = capacity;
    return;
  }
  // A magazine already above the capacity (the modifiers shrank it) takes nothing and gives
  // nothing back to the reserve.
  const int need = std::max(0, _currentAmmo > 0 ? capacity - _currentAmmo : capacity);
  // With capacity 10, 4 rounds loaded and 3 in reserve, need is 6 and taken 3, leaving 7 loaded
  // and 0 in reserve. A reserve of -1 was handled above and is not used up.
  const int taken = std::min(need, _ammo);
  _ammo -= taken;
  _currentAmmo += taken;
}

// Starts from the row each time, so repeated calls do not pile modifiers on top of each other.
void BaseWeapon::ResetStat(const StatDataMap<StatType>* weaponStatDic) {
  _stats.fill(0.0f);
  if (_weaponData == nullptr) return;
  const auto modified = [weaponStatDic](StatType statType, float value) {
    if (weaponStatDic != nullptr) {
      if (const StatDataPtr* stat = weaponStatDic->TryGet(statType); stat != nullptr && *stat) {
        value = (*stat)->Execute(value);
      }
    }
    return value;
  };
  const auto& row = *_weaponData;
  const auto set = [this](StatType statType, float value) { _stats[static_cast<size_t>(statType)] = value; };
  set(StatType::WeaponAtk, modified(StatType::WeaponAtk, row.atkMul()));
  // Dist is stored squared, 5 as 25, for comparison with squared distances. Rps is stored as its
  // reciprocal, 4 as 0.25.
  const float dist = modified(StatType::Dist, row.atkDist());
  set(StatType::Dist, dist * dist);
  set(StatType::Ammo, modified(StatType::Ammo, static_cast<float>(row.ammo())));
  set(StatType::Reload, modified(StatType::Reload, row.rTime()));
  set(StatType::Recoil, modified(StatType::Recoil, row.recoil()));
  set(StatType::Rps, 1.0f / modified(StatType::Rps, row.rps()));
}

void BaseWeapon::AddSkillStat(const Tamborel::Table::TableSkillStatData* skillStatData) {
  if (!_skill || skillStatData == nullptr) return;
  _skill->AddStat(skillStatData, skillStatData->tgtBit());
}

void BaseWeapon::Collision(ActorViewModelPtr target) {
  const ActorViewModelPtr owner = Owner();
  // Attack is read at the moment of the hit, so changes since the shot count.
  if (_skill && owner) _skill->Collision(std::move(target), owner->GetStat(StatType::Atk));
}

void BaseWeapon::Dispose() {
  if (_skill) _skill->Dispose();
}
