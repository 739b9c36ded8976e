// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableProjectileData.h"

namespace Tamborel::Table {

class TableProjectileData : public BaseTableProjectileData {
 public:
  void Initialize() override { BaseTableProjectileData::Initialize(); }
};

}  // namespace Tamborel::Table
