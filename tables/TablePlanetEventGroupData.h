// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetEventGroupData.h"

namespace Tamborel::Table {

// A thin layer over the generated base: its Initialize calls the base one and adds no lookups or
// checks.
class TablePlanetEventGroupData : public BaseTablePlanetEventGroupData {
 public:
  void Initialize() override { BaseTablePlanetEventGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
