#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "combat/StatData.h"
#include "combat/skills/Condition.h"

namespace Tamborel::Table {
class TableSkillConditionData;
class TableSkillStatData;
}  // namespace Tamborel::Table

// The condition set of a skill or a passive, from a SkillCondition row: its conditions combined
// by Or or And. A key without a row, and a row whose lists are shorter than its types, are
// reported when the set is built; such a set never answers true as a whole.
class SkillCondition {
 public:
  SkillCondition(const std::string& key, ActorViewModelWeak owner);

  bool IsAvailable(ConditionType conditionType);
  void AddCondtion(ConditionType conditionType, float value);
  void SetCondition(ConditionType conditionType, float value);
  // Refreshes the measured values from the owner and its weapon.
  void UpdateCondition();
  void InitCondition();
  void ResetCondition();
  void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData);
  static bool IsUpdateType(ConditionType conditionType);
  void Dispose();

  const std::vector<std::unique_ptr<Condition>>& Conditions() const { return _conditions; }

 private:
  ActorViewModelWeak _owner;
  const Tamborel::Table::TableSkillConditionData* _skillConditionData = nullptr;
  std::vector<std::unique_ptr<Condition>> _conditions;
  StatDataMap<ConditionType> _conditionStatDic;
  bool _malformed = false;
};
