// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableEffectData.h"

namespace Tamborel::Table {

class TableEffectData : public BaseTableEffectData {
 public:
  void Initialize() override { BaseTableEffectData::Initialize(); }
};

}  // namespace Tamborel::Table
