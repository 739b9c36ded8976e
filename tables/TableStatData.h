// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableStatData.h"

namespace Tamborel::Table {

class TableStatData : public BaseTableStatData {
 public:
  void Initialize() override { BaseTableStatData::Initialize(); }
};

}  // namespace Tamborel::Table
