// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSpawnPackData.h"

namespace Tamborel::Table {

class TableSpawnPackData : public BaseTableSpawnPackData {
 public:
  void Initialize() override { BaseTableSpawnPackData::Initialize(); }
};

}  // namespace Tamborel::Table
