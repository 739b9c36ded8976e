// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetEventActionData.h"

namespace Tamborel::Table {

class TablePlanetEventActionData : public BaseTablePlanetEventActionData {
 public:
  void Initialize() override { BaseTablePlanetEventActionData::Initialize(); }
};

}  // namespace Tamborel::Table
