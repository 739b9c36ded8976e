// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableUnitStatData.h"

namespace Tamborel::Table {

class TableUnitStatData : public BaseTableUnitStatData {
 public:
  void Initialize() override { BaseTableUnitStatData::Initialize(); }
};

}  // namespace Tamborel::Table
