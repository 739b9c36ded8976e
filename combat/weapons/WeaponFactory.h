#pragma once
#include <string>

#include "combat/CombatTypes.h"

// Builds weapons from their Weapon rows.
class WeaponFactory {
 public:
  // Null for a key without a row, and for a row whose rate of fire is not above 0 (reported).
  // The reserve is unlimited for unlimitAmmo and for rows without a magazine.
  static WeaponPtr CreateWeapon(const std::string& weaponKey, const ActorViewModelPtr& owner,
                                bool unlimitAmmo);
};
