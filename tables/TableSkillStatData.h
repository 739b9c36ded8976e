// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSkillStatData.h"

namespace Tamborel::Table {

class TableSkillStatData : public BaseTableSkillStatData {
 public:
  void Initialize() override { BaseTableSkillStatData::Initialize(); }
};

}  // namespace Tamborel::Table
