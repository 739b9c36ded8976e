#pragma once
#include "tables/generated/BaseTableSkillStatData.h"

namespace Tamborel::Table {

class TableSkillStatData : public BaseTableSkillStatData {
 public:
  void Initialize() override;

  // `addValue` read as a decimal number; 0 when it is a row key or no number.
  float NumberValue = 0.0f;
};

}  // namespace Tamborel::Table
