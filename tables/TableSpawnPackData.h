#pragma once
#include <string>
#include <vector>

#include "tables/generated/BaseTableSpawnPackData.h"

namespace Tamborel::Table {

class TableSpawnPackData : public BaseTableSpawnPackData {
 public:
  // Builds SpawnKeyList; reports `keyList` and `cntList` of unequal length.
  void Initialize() override;

  // Each `keyList` entry repeated by its `cntList` count, in order: the units the spawners release.
  std::vector<std::string> SpawnKeyList;
};

}  // namespace Tamborel::Table
