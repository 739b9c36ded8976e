/*
 * Resolves a row's drop item key to a row pointer during Initialize, after the base class has run.
 */
#include "tables/TableBuildingStatData.h"

#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess_TableDropItem.h"

namespace Tamborel::Table {

void TableBuildingStatData::Initialize() {
  BaseTableBuildingStatData::Initialize();
  if (!dropItem().empty()) TableDropItemData = TableAccess::GetTableDropItemData(dropItem());
}

}  // namespace Tamborel::Table
