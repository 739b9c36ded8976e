#pragma once
#include "tables/generated/BaseTablePlanetData.h"

namespace Tamborel::Table {

class TablePlanetDftData;

class TablePlanetData : public BaseTablePlanetData {
 public:
  // Resolves the difficulty and reports reward lists of unequal length.
  void Initialize() override;

  // The PlanetDft row named by `planetDifficulty`; null for none.
  const Table::TablePlanetDftData* TablePlanetDftData = nullptr;
};

}  // namespace Tamborel::Table
