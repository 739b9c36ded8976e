// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableSkillExtensionData.h"

namespace Tamborel::Table {

// Passes initialization straight to the generated base and adds no state, so a row holds just what
// the base declares.
class TableSkillExtensionData : public BaseTableSkillExtensionData {
 public:
  void Initialize() override { BaseTableSkillExtensionData::Initialize(); }
};

}  // namespace Tamborel::Table
