// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableExpData.h"

namespace Tamborel::Table {

class TableExpData : public BaseTableExpData {
 public:
  void Initialize() override { BaseTableExpData::Initialize(); }
};

}  // namespace Tamborel::Table
