// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetDftData.h"

namespace Tamborel::Table {

class TablePlanetDftData : public BaseTablePlanetDftData {
 public:
  void Initialize() override { BaseTablePlanetDftData::Initialize(); }
};

}  // namespace Tamborel::Table
