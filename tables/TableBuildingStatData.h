// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableBuildingStatData.h"

namespace Tamborel::Table {

class TableBuildingStatData : public BaseTableBuildingStatData {
 public:
  void Initialize() override { BaseTableBuildingStatData::Initialize(); }
};

}  // namespace Tamborel::Table
