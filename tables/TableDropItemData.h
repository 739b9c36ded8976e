// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableDropItemData.h"

namespace Tamborel::Table {

class TableDropItemData : public BaseTableDropItemData {
 public:
  void Initialize() override { BaseTableDropItemData::Initialize(); }
};

}  // namespace Tamborel::Table
