// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableCapsuleData.h"

namespace Tamborel::Table {

class TableCapsuleData : public BaseTableCapsuleData {
 public:
  void Initialize() override { BaseTableCapsuleData::Initialize(); }
};

}  // namespace Tamborel::Table
