#pragma once
#include "combat/CombatTypes.h"
#include "engine/core/Vector2.h"
#include "engine/task/Task.h"

namespace Tamborel::Table {
class TableSkillActionData;
class TableSkillStatData;
}  // namespace Tamborel::Table

// One action of a skill's list (an attack, a heal, a projectile ...).
class ISkillAction {
 public:
  virtual ~ISkillAction() = default;

  virtual const Tamborel::Table::TableSkillActionData* SkillActionData() const = 0;
  // The attack value of the last execution.
  virtual int Atk() const = 0;
  virtual engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) = 0;
  virtual void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData) = 0;
  virtual void AddProjectileStat(const Tamborel::Table::TableSkillStatData* skillStatData, int targetBit) = 0;
  virtual void Dispose() = 0;
  // Lets go of what the latest execution selected (its targets), as Dispose does, but stays usable.
  virtual void ForgetLast() = 0;
};
