// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableItemData.h"

namespace Tamborel::Table {

class TableItemData : public BaseTableItemData {
 public:
  void Initialize() override { BaseTableItemData::Initialize(); }
};

}  // namespace Tamborel::Table
