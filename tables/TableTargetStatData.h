// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableTargetStatData.h"

namespace Tamborel::Table {

class TableTargetStatData : public BaseTableTargetStatData {
 public:
  void Initialize() override { BaseTableTargetStatData::Initialize(); }
};

}  // namespace Tamborel::Table
