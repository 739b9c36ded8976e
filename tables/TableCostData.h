// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableCostData.h"

namespace Tamborel::Table {

class TableCostData : public BaseTableCostData {
 public:
  void Initialize() override { BaseTableCostData::Initialize(); }
};

}  // namespace Tamborel::Table
