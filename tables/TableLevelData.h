// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableLevelData.h"

namespace Tamborel::Table {

class TableLevelData : public BaseTableLevelData {
 public:
  void Initialize() override { BaseTableLevelData::Initialize(); }
};

}  // namespace Tamborel::Table
