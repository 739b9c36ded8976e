#pragma once
#include <string>

#include "combat/CombatTypes.h"

namespace engine {
class IObjectResolver;
}  // namespace engine

// Creates skills and skill actions from their keys, through the current planet's resolver.
class SkillFactory {
 public:
  // Stores the planet's resolver for every later creation (null forgets it).
  static void Inject(engine::IObjectResolver* container);
  // Null when the key names no Skill row.
  static SkillPtr CreateSkill(const std::string& key, const ActorViewModelPtr& owner,
                              const WeaponPtr& weapon);

 private:
  static engine::IObjectResolver*& Container();
};
