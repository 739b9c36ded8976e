// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableWeaponPivotData.h"

namespace Tamborel::Table {

// Leaves the row as the generated base sets it up; Initialize is a plain forward that derives no
// data.
class TableWeaponPivotData : public BaseTableWeaponPivotData {
 public:
  void Initialize() override { BaseTableWeaponPivotData::Initialize(); }
};

}  // namespace Tamborel::Table
