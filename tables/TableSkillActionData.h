// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSkillActionData.h"

namespace Tamborel::Table {

// Adds no fields of its own to the generated row; the values read from it come from the base.
class TableSkillActionData : public BaseTableSkillActionData {
 public:
  void Initialize() override { BaseTableSkillActionData::Initialize(); }
};

}  // namespace Tamborel::Table
