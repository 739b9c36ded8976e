/*
 * Looks up the DropItem row once the base setup is done, and skips the lookup for an empty
 * `dropItem`.
 */
#include "tables/TableUnitStatData.h"

#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess_TableDropItem.h"

namespace Tamborel::Table {

void TableUnitStatData::Initialize() {
  BaseTableUnitStatData::Initialize();
  if (!dropItem().empty()) TableDropItemData = TableAccess::GetTableDropItemData(dropItem());
}

}  // namespace Tamborel::Table
