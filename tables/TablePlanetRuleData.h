// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetRuleData.h"

namespace Tamborel::Table {

class TablePlanetRuleData : public BaseTablePlanetRuleData {
 public:
  void Initialize() override { BaseTablePlanetRuleData::Initialize(); }
};

}  // namespace Tamborel::Table
