// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableTargetData.h"

namespace Tamborel::Table {

class TableTargetData : public BaseTableTargetData {
 public:
  void Initialize() override { BaseTableTargetData::Initialize(); }
};

}  // namespace Tamborel::Table
