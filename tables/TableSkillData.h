#pragma once
#include "tables/generated/BaseTableSkillData.h"

namespace Tamborel::Table {

class TableTargetData;

class TableSkillData : public BaseTableSkillData {
 public:
  void Initialize() override;

  // The Target row named by `target`, resolved when the table loads; null for none.
  const TableTargetData* TargetData = nullptr;
};

}  // namespace Tamborel::Table
