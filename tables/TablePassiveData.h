#pragma once
#include "tables/generated/BaseTablePassiveData.h"

namespace Tamborel::Table {

class TableStatData;
class TableSkillData;

class TablePassiveData : public BaseTablePassiveData {
 public:
  void Initialize() override;

  // The Stat row named by `stat`; null when the column is empty.
  const Table::TableStatData* TableStatData = nullptr;
  // The Skill row named by `skill`; null when the column is empty.
  const Table::TableSkillData* TableSkillData = nullptr;
};

}  // namespace Tamborel::Table
