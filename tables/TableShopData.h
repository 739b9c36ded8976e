// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableShopData.h"

namespace Tamborel::Table {

class TableShopData : public BaseTableShopData {
 public:
  void Initialize() override { BaseTableShopData::Initialize(); }
};

}  // namespace Tamborel::Table
