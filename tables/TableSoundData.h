// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSoundData.h"

namespace Tamborel::Table {

class TableSoundData : public BaseTableSoundData {
 public:
  void Initialize() override { BaseTableSoundData::Initialize(); }
};

}  // namespace Tamborel::Table
