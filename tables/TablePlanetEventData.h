// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetEventData.h"

namespace Tamborel::Table {

// Holds no state of its own; loading is passed straight to the generated base, which supplies the
// row's data.
class TablePlanetEventData : public BaseTablePlanetEventData {
 public:
  void Initialize() override { BaseTablePlanetEventData::Initialize(); }
};

}  // namespace Tamborel::Table
