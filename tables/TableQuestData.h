// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableQuestData.h"

namespace Tamborel::Table {

class TableQuestData : public BaseTableQuestData {
 public:
  void Initialize() override { BaseTableQuestData::Initialize(); }
};

}  // namespace Tamborel::Table
