// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableArtifactData.h"

namespace Tamborel::Table {

class TableArtifactData : public BaseTableArtifactData {
 public:
  void Initialize() override { BaseTableArtifactData::Initialize(); }
};

}  // namespace Tamborel::Table
