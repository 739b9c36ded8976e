// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableArtifactGroupData.h"

namespace Tamborel::Table {

// Forwards Initialize to the generated base, which gives artifact group rows a place for
// hand-written set-up.
class TableArtifactGroupData : public BaseTableArtifactGroupData {
 public:
  void Initialize() override { BaseTableArtifactGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
