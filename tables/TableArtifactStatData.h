// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableArtifactStatData.h"

namespace Tamborel::Table {

// Forwards Initialize to the generated base, so set-up for artifact stat rows can be extended
// here.
class TableArtifactStatData : public BaseTableArtifactStatData {
 public:
  void Initialize() override { BaseTableArtifactStatData::Initialize(); }
};

}  // namespace Tamborel::Table
