// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetData.h"

namespace Tamborel::Table {

class TablePlanetData : public BaseTablePlanetData {
 public:
  void Initialize() override { BaseTablePlanetData::Initialize(); }
};

}  // namespace Tamborel::Table
