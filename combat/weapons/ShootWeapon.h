#pragma once
#include "combat/weapons/BaseWeapon.h"

// A weapon that spends one shot of its magazine per firing and plays its firing sound.
class ShootWeapon : public BaseWeapon {
 public:
  ShootWeapon(const std::string& key, ActorViewModelWeak owner, int ammo);
  void UseSkill(float value) override;
};
