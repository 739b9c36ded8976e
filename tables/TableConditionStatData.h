// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableConditionStatData.h"

namespace Tamborel::Table {

// Adds no fields or checks to its generated base; Initialize runs the base version and does
// nothing else.
class TableConditionStatData : public BaseTableConditionStatData {
 public:
  void Initialize() override { BaseTableConditionStatData::Initialize(); }
};

}  // namespace Tamborel::Table
