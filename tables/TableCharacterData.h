// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableCharacterData.h"

namespace Tamborel::Table {

class TableCharacterData : public BaseTableCharacterData {
 public:
  void Initialize() override { BaseTableCharacterData::Initialize(); }
};

}  // namespace Tamborel::Table
