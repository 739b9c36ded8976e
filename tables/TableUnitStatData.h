#pragma once
#include "tables/generated/BaseTableUnitStatData.h"

namespace Tamborel::Table {

class TableDropItemData;

class TableUnitStatData : public BaseTableUnitStatData {
 public:
  void Initialize() override;

  // The DropItem row named by `dropItem`; null when the column is empty.
  const Table::TableDropItemData* TableDropItemData = nullptr;
};

}  // namespace Tamborel::Table
