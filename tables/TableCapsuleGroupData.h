// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableCapsuleGroupData.h"

namespace Tamborel::Table {

class TableCapsuleGroupData : public BaseTableCapsuleGroupData {
 public:
  void Initialize() override { BaseTableCapsuleGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
