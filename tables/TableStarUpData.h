// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableStarUpData.h"

namespace Tamborel::Table {

class TableStarUpData : public BaseTableStarUpData {
 public:
  void Initialize() override { BaseTableStarUpData::Initialize(); }
};

}  // namespace Tamborel::Table
