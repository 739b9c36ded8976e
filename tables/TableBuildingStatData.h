#pragma once
#include "tables/generated/BaseTableBuildingStatData.h"

namespace Tamborel::Table {

class TableDropItemData;

class TableBuildingStatData : public BaseTableBuildingStatData {
 public:
  void Initialize() override;

  // The DropItem row named by `dropItem`; null when the column is empty.
  const Table::TableDropItemData* TableDropItemData = nullptr;
};

}  // namespace Tamborel::Table
