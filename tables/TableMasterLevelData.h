// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableMasterLevelData.h"

namespace Tamborel::Table {

// Takes its data and loading from the generated base unchanged; this class is only a named layer
// over it.
class TableMasterLevelData : public BaseTableMasterLevelData {
 public:
  void Initialize() override { BaseTableMasterLevelData::Initialize(); }
};

}  // namespace Tamborel::Table
