// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSkillData.h"

namespace Tamborel::Table {

class TableSkillData : public BaseTableSkillData {
 public:
  void Initialize() override { BaseTableSkillData::Initialize(); }
};

}  // namespace Tamborel::Table
