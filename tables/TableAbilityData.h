// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableAbilityData.h"

namespace Tamborel::Table {

class TableAbilityData : public BaseTableAbilityData {
 public:
  void Initialize() override { BaseTableAbilityData::Initialize(); }
};

}  // namespace Tamborel::Table
