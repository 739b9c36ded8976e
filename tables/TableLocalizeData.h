// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableLocalizeData.h"

namespace Tamborel::Table {

class TableLocalizeData : public BaseTableLocalizeData {
 public:
  void Initialize() override { BaseTableLocalizeData::Initialize(); }
};

}  // namespace Tamborel::Table
