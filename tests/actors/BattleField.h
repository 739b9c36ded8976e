#pragma once
// The objects a battle in its Play phase has in its scope, as the tests and benchmarks of a whole
// battle make them: the planet manager and its map, the unit manager (with the active area when
// asked), the joystick, the battle's screen and records.
#include <initializer_list>
#include <memory>
#include <string>

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/VirtualJoystick.h"
#include "userdata/UserDataItem.h"

namespace actorstest {

// Gives each pool of `kinds` an entry (none made ahead) for every default row whose template is
// registered, so Get() finds them.
inline void CreateRegisteredPools(std::initializer_list<PoolManager::Kind> kinds) {
  for (const PoolManager::Kind kind : kinds) {
    Pool* pool = PoolManager::PoolOf(kind);
    for (const PoolData& data : PoolManager::DefaultSpawnList(kind)) {
      if (engine::Templates::Find(data.Name())) pool->Create(PoolData(data.Name(), 0));
    }
  }
}

struct BattleField {
  // Makes the objects, the planet manager in its Play state (the map keeps its own state). An active
  // area of a non-zero size is added before the unit manager, as the battle scene does. The map is the
  // shipped map template `mapTemplate` ("Map/Planet/Map000"; its templates registered), or a bare
  // PlanetMap without one.
  void Create(engine::Vector2 activeArea = {}, const std::string& mapTemplate = {}) {
    planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    planetManager->PlanetState = PlanetState::Play;
    map = nullptr;
    if (const auto shipped = mapTemplate.empty() ? nullptr : engine::Templates::Find(mapTemplate))
      map = engine::Templates::Instantiate(*shipped, engine::Vector3{0, 0, 0})->GetComponent<PlanetMap>();
    if (!map) map = engine::GameObject::Create("PlanetMap")->AddComponent<PlanetMap>();
    planetManager->SetPlanetMap(map);
    engine::GameObject* managerObject = engine::GameObject::Create("UnitManager");
    if (activeArea.x > 0.0f && activeArea.y > 0.0f) UnitManager::AddActiveArea(*managerObject, activeArea);
    unitManager = managerObject->AddComponent<UnitManager>();
    joystick = engine::GameObject::Create("Joystick")->AddComponent<VirtualJoystick>();
    inGameUI = engine::GameObject::Create("InGameUI")->AddComponent<InGameUI>();
  }
  // Registers everything but the planet item, which a battle's map finds only when it is registered.
  // The world-object factory is made by the scope, as the battle scene's scope makes it.
  void Register(engine::ContainerBuilder& builder) {
    builder.Register<ObjViewModelFactory>(engine::Lifetime::Singleton);
    builder.RegisterInstance(*planetManager);
    builder.RegisterInstance(*map);
    builder.RegisterInstance(*unitManager);
    builder.RegisterInstance(*joystick);
    builder.RegisterInstance(*inGameUI);
    builder.RegisterInstance(battle);
    builder.RegisterInstance(items);
  }

  // Makes the squad factory, registers it, builds the battle's scope and initialises the unit and
  // planet managers from it, as the battle scene does; the squad is given the scope.
  std::unique_ptr<engine::Container> Build(engine::ContainerBuilder& builder,
                                           std::shared_ptr<PlayerFactory>& squad) {
    squad = std::make_shared<PlayerFactory>(nullptr);
    builder.RegisterInstance(squad);
    std::unique_ptr<engine::Container> container = builder.Build();
    squad->InjectContainer(container->Handle());
    unitManager->Initialize(*container);
    planetManager->Initialize(*container);
    return container;
  }

  PlanetManager* planetManager = nullptr;
  PlanetMap* map = nullptr;
  UnitManager* unitManager = nullptr;
  VirtualJoystick* joystick = nullptr;
  InGameUI* inGameUI = nullptr;
  PlanetBattle battle;
  UserDataItem items;
};

}  // namespace actorstest
