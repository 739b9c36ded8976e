// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableContentData.h"

namespace Tamborel::Table {

class TableContentData : public BaseTableContentData {
 public:
  void Initialize() override { BaseTableContentData::Initialize(); }
};

}  // namespace Tamborel::Table
