#pragma once
#include <string>

#include "tables/generated/BaseTableBuildingData.h"

namespace Tamborel::Table {

class TableBuildingData : public BaseTableBuildingData {
 public:
  void Initialize() override { BaseTableBuildingData::Initialize(); }

  // The skeleton asset's name, under the name the building view reads it by.
  const std::string& spine() const { return skeleton(); }
};

}  // namespace Tamborel::Table
