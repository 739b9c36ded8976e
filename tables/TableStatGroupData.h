// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableStatGroupData.h"

namespace Tamborel::Table {

class TableStatGroupData : public BaseTableStatGroupData {
 public:
  void Initialize() override { BaseTableStatGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
