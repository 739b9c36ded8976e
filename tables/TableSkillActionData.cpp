/*
 * Runs the base setup, then looks up the Target row under this row's `target` key.
 */
#include "tables/TableSkillActionData.h"

#include "tables/TableTargetData.h"
#include "tables/generated/TableAccess_TableTarget.h"

namespace Tamborel::Table {

void TableSkillActionData::Initialize() {
  BaseTableSkillActionData::Initialize();
  TargetData = TableAccess::GetTableTargetData(target());
}

}  // namespace Tamborel::Table
