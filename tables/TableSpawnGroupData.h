#pragma once
#include <vector>

#include "engine/core/Random.h"
#include "tables/generated/BaseTableSpawnGroupData.h"

namespace Tamborel::Table {

class TableSpawnPackData;

class TableSpawnGroupData : public BaseTableSpawnGroupData {
 public:
  // Resolves the packs of `groups` in order (null kept for a key that no row has, and reported).
  void Initialize() override;

  // One pack picked by the packs' weights; null (reported) when no pack has a positive weight.
  const TableSpawnPackData* RandomPack() const;
  const TableSpawnPackData* RandomPack(engine::RandomGenerator& random) const;

  const std::vector<const TableSpawnPackData*>& SpawnPackDatas() const { return _tableSpawnPackDatas; }

 private:
  std::vector<const TableSpawnPackData*> _tableSpawnPackDatas;
};

}  // namespace Tamborel::Table
