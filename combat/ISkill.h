#pragma once
#include "combat/CombatTypes.h"
#include "engine/core/Vector2.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

namespace Tamborel::Table {
class TableSkillData;
class TableSkillActionData;
class TableSkillStatData;
}  // namespace Tamborel::Table

// A skill: what a weapon fires and what an actor casts with its mana.
class ISkill {
 public:
  virtual ~ISkill() = default;

  // The row the skill was built from; null when its key named no row.
  virtual const Tamborel::Table::TableSkillData* SkillData() const = 0;
  virtual const Tamborel::Table::TableSkillActionData* FirstActionData() const = 0;
  virtual float Mp() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsAvailable(ConditionType conditionType) = 0;
  virtual engine::Task<bool> ExecuteSkill(ActorViewModelPtr target, float value,
                                          ConditionType conditionType) = 0;
  virtual engine::Task<bool> ExecuteSkill(engine::Vector2 pos, float value, ConditionType conditionType) = 0;
  virtual void Collision(ActorViewModelPtr target, float value) = 0;
  virtual void CancelSkill() = 0;
  virtual void AddCondition(ConditionType conditionType, float value) = 0;
  virtual void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData, int targetBit) = 0;
  virtual void AutoDispose() = 0;
  virtual void Dispose() = 0;
};
