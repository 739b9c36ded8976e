// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableUpgradeGroupData.h"

namespace Tamborel::Table {

class TableUpgradeGroupData : public BaseTableUpgradeGroupData {
 public:
  void Initialize() override { BaseTableUpgradeGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
