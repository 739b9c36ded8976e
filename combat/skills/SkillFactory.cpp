#include "combat/skills/SkillFactory.h"

#include "combat/ISkill.h"
#include "tables/generated/TableAccess_TableSkill.h"

engine::IObjectResolver*& SkillFactory::Container() {
  static engine::IObjectResolver* container = nullptr;
  return container;
}

void SkillFactory::Inject(engine::IObjectResolver* container) {
  Container() = container;
}

SkillPtr SkillFactory::CreateSkill(const std::string& key, const ActorViewModelPtr& /*owner*/,
                                   const WeaponPtr& /*weapon*/) {
  if (Tamborel::Table::TableAccess::GetTableSkillData(key) == nullptr) return nullptr;
  // No cast kind is built yet, so a skill row makes no skill: its holder acts without one.
  return nullptr;
}
