/*
 * Resolves the row's `target` key to a Target row, after the base setup has run.
 */
#include "tables/TableSkillData.h"

#include "tables/TableTargetData.h"
#include "tables/generated/TableAccess_TableTarget.h"

namespace Tamborel::Table {

void TableSkillData::Initialize() {
  BaseTableSkillData::Initialize();
  TargetData = TableAccess::GetTableTargetData(target());
}

}  // namespace Tamborel::Table
