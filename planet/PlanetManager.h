#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/Enums.h"
#include "framework/Singletons.h"
#include "planet/PlanetState.h"

class PlanetMap;

namespace Tamborel::Table {
class TableUnitStatData;
class TableBuildingStatData;
class TableCapsuleGroupData;
}  // namespace Tamborel::Table

// The battle scene's planet manager: the state of the planet battle and the kill reports of the
// actors. One per battle scene.
class PlanetManager : public Tamborel::MonoSingleton<PlanetManager> {
 public:
  ::PlanetState PlanetState = ::PlanetState::Ready;

  // The loaded map's battle state; Ready without a map.
  ::PlanetState BattleState() const;
  // Whether the position lies inside the loaded map's playable range (false without a map).
  bool IsRange(engine::Vector2 pos) const;
  // A monster's death: feeds a Kill event condition with the unit key.
  void KillUnit(const Tamborel::Table::TableUnitStatData* unitStatData, int score, engine::Vector3 pos);
  // A building's destruction: feeds a Kill event condition with the building key.
  void KillBuilding(const Tamborel::Table::TableBuildingStatData* buildingStatData, int score,
                    engine::Vector3 pos);
  // Feeds the input to every planet event of the current planet.
  void AddEventCondition(PlanetEventConditionType type, const std::string& key, int value,
                         engine::Vector3 pos);
  // Spawns a monster group through the loaded map; nothing without a map.
  void SpawnGroup(const std::string& key, engine::Vector3 pos);
  // Drops a support capsule of the group at the position.
  void UseCapsule(const Tamborel::Table::TableCapsuleGroupData* capsuleGroupData, engine::Vector3 pos,
                  int ownerId);

  void SetPlanetMap(PlanetMap* planetMap);
  PlanetMap* GetPlanetMap() const { return _planetMap.get(); }

 private:
  engine::Ref<PlanetMap> _planetMap;
};
