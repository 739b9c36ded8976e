/*
 * Rebuilds the upgrade pointers from `upgradeList` on each Initialize, one slot per key, so both
 * lists share their indices.
 */
#include "tables/TableUpgradeGroupData.h"

#include "tables/TableUpgradeData.h"
#include "tables/generated/TableAccess_TableUpgrade.h"

namespace Tamborel::Table {

void TableUpgradeGroupData::Initialize() {
  BaseTableUpgradeGroupData::Initialize();
  UpgradeDataList.clear();
  for (const std::string& key : upgradeList())
    UpgradeDataList.push_back(TableAccess::GetTableUpgradeData(key));
}

}  // namespace Tamborel::Table
