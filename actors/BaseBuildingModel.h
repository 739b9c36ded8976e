#pragma once
#include "actors/ActorModel.h"

namespace Tamborel::Table {
class TableBuildingData;
class TableBuildingStatData;
}  // namespace Tamborel::Table

// An enemy building's model: its Building and BuildingStat rows, hit points, attack and squared
// detection range. A key without rows is reported and leaves a building that has no stats.
class BaseBuildingModel : public ActorModel {
 public:
  explicit BaseBuildingModel(::Team team) : ActorModel(team) {}

  const Tamborel::Table::TableBuildingData* BuildingData() const { return _buildingData; }
  const Tamborel::Table::TableBuildingStatData* BuildingStatData() const { return _buildingStatData; }

 protected:
  void InitStat(const std::string& key) override;
  void InitReactiveProperties() override;

 private:
  const Tamborel::Table::TableBuildingData* _buildingData = nullptr;
  const Tamborel::Table::TableBuildingStatData* _buildingStatData = nullptr;
};

// The hive: a building that spawns monsters with its skill.
class HiveModel : public BaseBuildingModel {
 public:
  using BaseBuildingModel::BaseBuildingModel;
};
