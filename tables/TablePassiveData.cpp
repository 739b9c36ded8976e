/*
 * Loads a passive row, then resolves its stat and skill keys to row pointers; an empty key skips
 * the lookup and leaves the pointer null.
 */
#include "tables/TablePassiveData.h"

#include "tables/TableSkillData.h"
#include "tables/TableStatData.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableStat.h"

namespace Tamborel::Table {

void TablePassiveData::Initialize() {
  BaseTablePassiveData::Initialize();
  if (!stat().empty()) TableStatData = TableAccess::GetTableStatData(stat());
  if (!skill().empty()) TableSkillData = TableAccess::GetTableSkillData(skill());
}

}  // namespace Tamborel::Table
