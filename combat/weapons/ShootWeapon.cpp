#include "combat/weapons/ShootWeapon.h"

#include "actors/IActorViewModel.h"
#include "app/SoundManager.h"
#include "tables/TableWeaponData.h"

ShootWeapon::ShootWeapon(const std::string& key, ActorViewModelWeak owner, int ammo)
    : BaseWeapon(key, std::move(owner), ammo) {
  // A full magazine of the row's size, before any modifier.
  if (WeaponData() != nullptr) SetCurrentAmmo(WeaponData()->ammo());
}

void ShootWeapon::UseSkill(float value) {
  // A row without a magazine (ammo 0) fires without counting rounds: it is never empty and never
  // reloads, so refusing it at 0 would leave it silent for good.
  const bool counted = WeaponData() != nullptr && WeaponData()->ammo() > 0;
  if (counted && CurrentAmmo() == 0) return;
  BaseWeapon::UseSkill(value);
  if (counted) SetCurrentAmmo(CurrentAmmo() - 1);
  const ActorViewModelPtr owner = Owner();
  if (WeaponData() != nullptr && owner) {
    HapticManager::WeaponHaptic(static_cast<int>(WeaponData()->haptic()), owner->ShootPoint());
  }
}
