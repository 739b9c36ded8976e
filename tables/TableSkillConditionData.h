#pragma once
#include "tables/generated/BaseTableSkillConditionData.h"

namespace Tamborel::Table {

class TableSkillConditionData : public BaseTableSkillConditionData {
 public:
  // Reports condition lists of unequal length.
  void Initialize() override;
};

}  // namespace Tamborel::Table
