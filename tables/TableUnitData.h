#pragma once
#include <string>

#include "tables/generated/BaseTableUnitData.h"

namespace Tamborel::Table {

class TableUnitData : public BaseTableUnitData {
 public:
  void Initialize() override { BaseTableUnitData::Initialize(); }

  // The grade of the first Unit item (table order) that names this unit; None when there is none.
  GradeType GetGrade() const;
  // The skeleton asset's name, under the name the unit views read it by.
  const std::string& spine() const { return skeleton(); }
};

}  // namespace Tamborel::Table
