// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableUpgradeData.h"

namespace Tamborel::Table {

class TableUpgradeData : public BaseTableUpgradeData {
 public:
  void Initialize() override { BaseTableUpgradeData::Initialize(); }
};

}  // namespace Tamborel::Table
