// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePlanetWaveData.h"

namespace Tamborel::Table {

class TablePlanetWaveData : public BaseTablePlanetWaveData {
 public:
  void Initialize() override { BaseTablePlanetWaveData::Initialize(); }
};

}  // namespace Tamborel::Table
