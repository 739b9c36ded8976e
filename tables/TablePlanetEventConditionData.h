// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetEventConditionData.h"

namespace Tamborel::Table {

class TablePlanetEventConditionData : public BaseTablePlanetEventConditionData {
 public:
  void Initialize() override { BaseTablePlanetEventConditionData::Initialize(); }
};

}  // namespace Tamborel::Table
