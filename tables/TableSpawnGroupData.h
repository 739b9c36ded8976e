// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSpawnGroupData.h"

namespace Tamborel::Table {

class TableSpawnGroupData : public BaseTableSpawnGroupData {
 public:
  void Initialize() override { BaseTableSpawnGroupData::Initialize(); }
};

}  // namespace Tamborel::Table
