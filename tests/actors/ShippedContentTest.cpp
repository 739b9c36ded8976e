#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/TableConditionStatData.h"
#include "tables/TableGrowthData.h"
#include "tables/TablePassiveData.h"
#include "tables/TableSkillConditionData.h"
#include "tables/TableSkillData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableStarUpData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableConditionStat.h"
#include "tables/generated/TableAccess_TableGrowth.h"
#include "tables/generated/TableAccess_TablePassive.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableSkillCondition.h"
#include "tables/generated/TableAccess_TableSkillStat.h"
#include "tables/generated/TableAccess_TableStarUp.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableAccess_TableWeapon.h"
#include "tests/actors/ActorTestSupport.h"

using namespace Tamborel::Table;

namespace {

// Every name that the actors, their weapons, stats and condition sets load from a shipped row
// names a shipped row, and every row is well-formed for its readers.
class ShippedContentTest : public actorstest::ActorTest {
 protected:
  void Need(bool found, const std::string& what) {
    if (!found) missing.push_back(what);
  }
  std::vector<std::string> missing;
};

}  // namespace

TEST_F(ShippedContentTest, EveryNameTheActorsLoadExists) {
  ASSERT_NE(TableAccess::GetTableUnitDictionary(), nullptr);
  for (const auto& [key, unit] : *TableAccess::GetTableUnitDictionary()) {
    const TableUnitStatData* stat = TableAccess::GetTableUnitStatData(key);
    Need(stat != nullptr, "UnitStat " + key);
    if (stat == nullptr) continue;
    Need(stat->weapon().empty() || TableAccess::GetTableWeaponData(stat->weapon()),
         "Weapon " + stat->weapon());
    Need(stat->skill().empty() || TableAccess::GetTableSkillData(stat->skill()), "Skill " + stat->skill());
    Need(stat->passive().empty() || TableAccess::GetTablePassiveData(stat->passive()),
         "Passive " + stat->passive());
  }
  for (const auto& [key, weapon] : *TableAccess::GetTableWeaponDictionary()) {
    Need(weapon.rps() > 0.0f, "a positive rps of Weapon " + key);
    Need(weapon.skill().empty() || TableAccess::GetTableSkillData(weapon.skill()), "Skill " + weapon.skill());
  }
  const auto needGroup = [&](const std::string& groupKey) {
    const TableStatGroupData* group = TableAccess::GetTableStatGroupData(groupKey);
    Need(group != nullptr, "StatGroup " + groupKey);
    if (group == nullptr) return;
    for (const std::string& s : group->stats())
      Need(TableAccess::GetTableStatData(s) != nullptr, "Stat " + s);
    for (const std::string& s : group->skills())
      Need(TableAccess::GetTableSkillStatData(s) != nullptr, "SkillStat " + s);
  };
  for (const auto& [key, growth] : *TableAccess::GetTableGrowthDictionary()) {
    for (const std::string& group : growth.stats()) needGroup(group);
    for (const std::string& starUpKey : growth.starUps()) {
      const TableStarUpData* starUp = TableAccess::GetTableStarUpData(starUpKey);
      Need(starUp != nullptr, "StarUp " + starUpKey);
      if (starUp) needGroup(starUp->stat());
    }
  }
  for (const auto& [key, skillStat] : *TableAccess::GetTableSkillStatDictionary()) {
    if (skillStat.skillStatType() != SkillStatType::ConditionValue) continue;
    Need(TableAccess::GetTableConditionStatData(skillStat.addValue()) != nullptr,
         "ConditionStat " + skillStat.addValue());
  }
  for (const auto& [key, skill] : *TableAccess::GetTableSkillDictionary()) {
    Need(skill.conditions().empty() || TableAccess::GetTableSkillConditionData(skill.conditions()),
         "SkillCondition " + skill.conditions());
  }
  for (const auto& [key, passive] : *TableAccess::GetTablePassiveDictionary()) {
    Need(passive.condition().empty() || TableAccess::GetTableSkillConditionData(passive.condition()),
         "SkillCondition " + passive.condition());
    Need(passive.stat().empty() || TableAccess::GetTableStatData(passive.stat()), "Stat " + passive.stat());
  }
  for (const auto& [key, condition] : *TableAccess::GetTableSkillConditionDictionary()) {
    Need(condition.compares().size() >= condition.types().size() &&
             condition.values().size() >= condition.types().size(),
         "one compare and one value per type in SkillCondition " + key);
  }
  EXPECT_TRUE(missing.empty()) << missing.front();
}
