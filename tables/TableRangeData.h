// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableRangeData.h"

namespace Tamborel::Table {

class TableRangeData : public BaseTableRangeData {
 public:
  void Initialize() override { BaseTableRangeData::Initialize(); }
};

}  // namespace Tamborel::Table
