// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSampleData.h"

namespace Tamborel::Table {

class TableSampleData : public BaseTableSampleData {
 public:
  void Initialize() override { BaseTableSampleData::Initialize(); }
};

}  // namespace Tamborel::Table
