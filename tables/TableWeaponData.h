// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableWeaponData.h"

namespace Tamborel::Table {

class TableWeaponData : public BaseTableWeaponData {
 public:
  void Initialize() override { BaseTableWeaponData::Initialize(); }
};

}  // namespace Tamborel::Table
