// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTablePassiveData.h"

namespace Tamborel::Table {

class TablePassiveData : public BaseTablePassiveData {
 public:
  void Initialize() override { BaseTablePassiveData::Initialize(); }
};

}  // namespace Tamborel::Table
