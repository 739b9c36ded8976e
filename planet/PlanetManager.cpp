#include "planet/PlanetManager.h"

#include "planet/PlanetMap.h"
#include "tables/TableBuildingStatData.h"
#include "tables/TableUnitStatData.h"

::PlanetState PlanetManager::BattleState() const {
  const PlanetMap* map = _planetMap.get();
  return map ? map->BattleState() : ::PlanetState::Ready;
}

bool PlanetManager::IsRange(engine::Vector2 pos) const {
  const PlanetMap* map = _planetMap.get();
  return map != nullptr && map->IsRange(pos);
}

void PlanetManager::KillUnit(const Tamborel::Table::TableUnitStatData* unitStatData, int /*score*/,
                             engine::Vector3 pos) {
  if (unitStatData == nullptr) return;
  AddEventCondition(PlanetEventConditionType::Kill, unitStatData->Key(), 1, pos);
}

void PlanetManager::KillBuilding(const Tamborel::Table::TableBuildingStatData* buildingStatData,
                                 int /*score*/, engine::Vector3 pos) {
  if (buildingStatData == nullptr) return;
  AddEventCondition(PlanetEventConditionType::Kill, buildingStatData->Key(), 1, pos);
}

void PlanetManager::AddEventCondition(PlanetEventConditionType /*type*/, const std::string& /*key*/,
                                      int /*value*/, engine::Vector3 /*pos*/) {}

void PlanetManager::SpawnGroup(const std::string& /*key*/, engine::Vector3 /*pos*/) {}

void PlanetManager::UseCapsule(const Tamborel::Table::TableCapsuleGroupData* /*capsuleGroupData*/,
                               engine::Vector3 /*pos*/, int /*ownerId*/) {}

void PlanetManager::SetPlanetMap(PlanetMap* planetMap) {
  _planetMap = planetMap;
}
