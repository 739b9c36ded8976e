// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableGrowthData.h"

namespace Tamborel::Table {

class TableGrowthData : public BaseTableGrowthData {
 public:
  void Initialize() override { BaseTableGrowthData::Initialize(); }
};

}  // namespace Tamborel::Table
