/*
 * Fills a building's model from two table rows: the Building row found by the actor key, then the
 * BuildingStat row that it names. InitStat must run before InitReactiveProperties, which takes the
 * starting hit points from the stat row stored by InitStat and uses 0 when there is none.
 */
#include "actors/BaseBuildingModel.h"

#include "engine/core/Log.h"
#include "tables/TableBuildingData.h"
#include "tables/TableBuildingStatData.h"
#include "tables/generated/TableAccess_TableBuilding.h"
#include "tables/generated/TableAccess_TableBuildingStat.h"

void BaseBuildingModel::InitStat(const std::string& key) {
  ActorModel::InitStat(key);
  SetUnitType(::UnitType::Building);
  _buildingData = Tamborel::Table::TableAccess::GetTableBuildingData(key);
  if (_buildingData == nullptr) {
    engine::Debug::LogError("Building \"" + key + "\" has no Building row");
    return;
  }
  _buildingStatData = Tamborel::Table::TableAccess::GetTableBuildingStatData(_buildingData->stat());
  SetScale(_buildingData->scale());
  if (_buildingStatData == nullptr) {
    engine::Debug::LogError("Building \"" + key + "\" names the missing BuildingStat row \"" +
                            _buildingData->stat() + "\"");
    return;
  }
  const float detectRange = _buildingStatData->detectRange();
  ClearStats();
  SetStatValue(StatType::Hp, static_cast<float>(_buildingStatData->hp()));
  SetStatValue(StatType::Atk, static_cast<float>(_buildingStatData->atk()));
  // A table range of 5 is stored as 25, so readers must compare it with a squared distance.
  SetStatValue(StatType::DetectRange, detectRange * detectRange);
  SetWeaponKey(_buildingStatData->weapon());
}

void BaseBuildingModel::InitReactiveProperties() {
  ActorModel::InitReactiveProperties();
  const int hp = _buildingStatData ? _buildingStatData->hp() : 0;
  ResetCurHp(hp);
}
