#pragma once
#include <memory>
#include <string>

#include "combat/CombatTypes.h"
#include "combat/skills/SkillCondition.h"

namespace Tamborel::Table {
class TableStatData;
class TableSkillStatData;
}  // namespace Tamborel::Table

// A unit's standing ability: while its condition set holds, a stat row is applied to the unit, and
// each switch-on casts its skill once. The owner is held weakly (it owns the passive).
class Passive {
 public:
  Passive(const std::string& key, ActorViewModelWeak owner);
  ~Passive();

  bool IsAvailable();
  void Active();
  void Inactive();
  void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData);
  // Lets the skill finish its cast and stops the condition set's cool-times.
  void Dispose();

  bool IsActive() const { return _active; }
  const SkillPtr& Skill() const { return _skill; }
  const Tamborel::Table::TableStatData* StatData() const { return _statData; }

 private:
  ActorViewModelWeak _owner;
  const Tamborel::Table::TableStatData* _statData = nullptr;
  std::unique_ptr<SkillCondition> _condition;
  SkillPtr _skill;
  bool _active = false;
};
