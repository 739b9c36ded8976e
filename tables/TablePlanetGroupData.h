// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetGroupData.h"

namespace Tamborel::Table {

// Extends the generated base without changing it; Initialize hands over to the base and resolves
// no other rows.
class TablePlanetGroupData : public BaseTablePlanetGroupData {
 public:
  void Initialize() override { BaseTablePlanetGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
