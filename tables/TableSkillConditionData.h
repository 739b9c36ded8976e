// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSkillConditionData.h"

namespace Tamborel::Table {

class TableSkillConditionData : public BaseTableSkillConditionData {
 public:
  void Initialize() override { BaseTableSkillConditionData::Initialize(); }
};

}  // namespace Tamborel::Table
