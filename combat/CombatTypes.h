#pragma once
// Handles that combat and the actors pass to each other. Actors, weapons and skills are shared
// objects: a target held by another actor keeps a disposed view model readable (and inert) instead
// of dangling. Owners break every back reference in Dispose, so no cycle outlives a battle.
#include <memory>

class IActorViewModel;
class ISkill;
class ISkillAction;
class IWeapon;
class IProjectile;

using ActorViewModelPtr = std::shared_ptr<IActorViewModel>;
using ActorViewModelWeak = std::weak_ptr<IActorViewModel>;
using SkillPtr = std::shared_ptr<ISkill>;
using SkillActionPtr = std::shared_ptr<ISkillAction>;
using WeaponPtr = std::shared_ptr<IWeapon>;
using ProjectilePtr = std::shared_ptr<IProjectile>;
