#pragma once
#include "tables/generated/BaseTableStatData.h"

namespace Tamborel::Table {

class TableStatData : public BaseTableStatData {
 public:
  void Initialize() override { BaseTableStatData::Initialize(); }

  // Whether the screens show the value as a percentage.
  bool IsPercent() const {
    return statType() == StatType::Critical || statType() == StatType::CriticalAtk ||
           statType() == StatType::Armor || addType() == AddType::Multi;
  }
};

}  // namespace Tamborel::Table
