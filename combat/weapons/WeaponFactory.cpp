#include "combat/weapons/WeaponFactory.h"

#include <cmath>
#include <memory>

#include "combat/weapons/ShootWeapon.h"
#include "engine/core/Log.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableWeapon.h"

WeaponPtr WeaponFactory::CreateWeapon(const std::string& weaponKey, const ActorViewModelPtr& owner,
                                      bool unlimitAmmo) {
  const auto* row = Tamborel::Table::TableAccess::GetTableWeaponData(weaponKey);
  if (row == nullptr) return nullptr;
  // The rate of fire is the inverse of rps: a row without a positive, finite rps would give an attack
  // cycle of no length (the animation sped up without bound) or of none at all.
  if (!(row->rps() > 0.0f) || !std::isfinite(row->rps())) {
    engine::Debug::LogError("Weapon \"" + weaponKey +
                            "\": rps must be a positive number; the weapon is not made");
    return nullptr;
  }
  const int reserve = (unlimitAmmo || row->ammo() == 0) ? -1 : row->maxAmmo();
  std::shared_ptr<BaseWeapon> weapon;
  if (row->wType() == WeaponType::Shoot) {
    weapon = std::make_shared<ShootWeapon>(weaponKey, owner, reserve);
  } else {
    weapon = std::make_shared<BaseWeapon>(weaponKey, owner, reserve);
  }
  weapon->CreateSkill(weapon);
  return weapon;
}
