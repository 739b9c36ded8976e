// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableDrawItemData.h"

namespace Tamborel::Table {

class TableDrawItemData : public BaseTableDrawItemData {
 public:
  void Initialize() override { BaseTableDrawItemData::Initialize(); }
};

}  // namespace Tamborel::Table
