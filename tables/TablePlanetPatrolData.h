// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetPatrolData.h"

namespace Tamborel::Table {

// Leaves the generated base as it is: no added fields, and an Initialize that only calls the base
// one.
class TablePlanetPatrolData : public BaseTablePlanetPatrolData {
 public:
  void Initialize() override { BaseTablePlanetPatrolData::Initialize(); }
};

}  // namespace Tamborel::Table
