// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableBuildingData.h"

namespace Tamborel::Table {

class TableBuildingData : public BaseTableBuildingData {
 public:
  void Initialize() override { BaseTableBuildingData::Initialize(); }
};

}  // namespace Tamborel::Table
