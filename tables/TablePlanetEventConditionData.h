#pragma once
#include "tables/generated/BaseTablePlanetEventConditionData.h"

namespace Tamborel::Table {

class TablePlanetEventConditionData : public BaseTablePlanetEventConditionData {
 public:
  void Initialize() override { BaseTablePlanetEventConditionData::Initialize(); }

  // Whether the condition counts only the listed keys (its first key is not empty).
  bool HasTarget() const { return !targetKeys().empty() && !targetKeys().front().empty(); }
};

}  // namespace Tamborel::Table
