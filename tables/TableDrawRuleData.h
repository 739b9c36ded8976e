// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableDrawRuleData.h"

namespace Tamborel::Table {

class TableDrawRuleData : public BaseTableDrawRuleData {
 public:
  void Initialize() override { BaseTableDrawRuleData::Initialize(); }
};

}  // namespace Tamborel::Table
