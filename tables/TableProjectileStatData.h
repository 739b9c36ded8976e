// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableProjectileStatData.h"

namespace Tamborel::Table {

// Adds no fields or steps to the generated row: Initialize forwards to the base, whose data is
// used as loaded.
class TableProjectileStatData : public BaseTableProjectileStatData {
 public:
  void Initialize() override { BaseTableProjectileStatData::Initialize(); }
};

}  // namespace Tamborel::Table
