#pragma once
#include <vector>

#include "tables/generated/BaseTableUpgradeGroupData.h"

namespace Tamborel::Table {

class TableUpgradeData;

class TableUpgradeGroupData : public BaseTableUpgradeGroupData {
 public:
  // Resolves the merge steps of `upgradeList` in order (null kept for a key that no row has).
  void Initialize() override;

  // The merge steps in order; index 0 is the shooter that keys the group.
  std::vector<const TableUpgradeData*> UpgradeDataList;
};

}  // namespace Tamborel::Table
