// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePECGroupData.h"

namespace Tamborel::Table {

class TablePECGroupData : public BaseTablePECGroupData {
 public:
  void Initialize() override { BaseTablePECGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
