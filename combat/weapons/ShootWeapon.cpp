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
  if (CurrentAmmo() == 0) return;
  BaseWeapon::UseSkill(value);
  SetCurrentAmmo(CurrentAmmo() - 1);
  const ActorViewModelPtr owner = Owner();
  if (WeaponData() != nullptr && owner) {
    HapticManager::WeaponHaptic(static_cast<int>(WeaponData()->haptic()), owner->ShootPoint());
  }
}
