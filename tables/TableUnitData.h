// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableUnitData.h"

namespace Tamborel::Table {

class TableUnitData : public BaseTableUnitData {
 public:
  void Initialize() override { BaseTableUnitData::Initialize(); }
};

}  // namespace Tamborel::Table
